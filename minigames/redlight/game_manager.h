#pragma once
// The field: the roster of computer runners with their start and destination points, the suspects picked
// and shot at each red light, the removal of dead runners, the camera's intro and follow, and the
// match-ended flag.
//
// The ending knows its cause: only a time-out kills the player and sweeps the remaining runners, so a finish
// in the last hundredth of a second is a plain win. Its handling runs once per ending; a revive clears the
// flag without handling.
#include <utility>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/instance_ref.h"
#include "platform/core/object.h"
#include "platform/math/types.h"

namespace engine {
class Transform;
}

namespace Game2 {

class Enemy;

// Why the match ended.
enum class EndCause { None, Finish, Caught, TimeOut };
const char* EndCauseName(EndCause cause);

class GameManager : public engine::Behaviour {
  public:
    // The scene's game manager, set at creation when none is live.
    static engine::InstanceRef<GameManager> Instance;

    bool stopmovement = false;                    // the red phase: moving now is caught
    engine::Ref<engine::Transform> enemyParent;   // its children are the runners
    std::vector<engine::Ref<Enemy>> enemiesList;  // the runners still taking part
    std::vector<engine::Ref<Enemy>> DummyList;    // the suspects of the current red light
    engine::Ref<engine::Transform> movePos;       // its children are destination points
    engine::Ref<engine::Transform> spawnPos;      // its children are start points
    float IntervalKillEnemy = 2.0f;               // seconds from a runner's death to its removal
    // Runner to the game time at which it is due for removal, in the order they died.
    std::vector<std::pair<engine::Ref<Enemy>, float>> DicEnemyDie;
    std::vector<engine::Ref<Enemy>> ListW8ToDie;  // due, waiting for their frame
    engine::Ref<engine::Transform> TFCamera;
    float TimeMoveCamera = 1.5f;  // seconds of the camera intro
    engine::Ref<engine::Transform> TFCameraBeforeStart;
    engine::Ref<engine::Transform> TFCameraStart;  // on the player: the camera follows it during play
    float CameraFollowSmoothTime = 0.12f;          // seconds
    // While following, the camera tilts up just enough that this point (the top of the doll's head, the
    // match's main cue) stays below KeepInViewTop of the view's height (under the header), else unchanged.
    engine::Ref<engine::Transform> KeepInView;
    float KeepInViewLift = 0;    // from KeepInView up to the point kept in view, world units
    float KeepInViewTop = 1.0f;  // fraction of the view's height, from the bottom

    bool GameEnd() const { return gameEnd; }
    // Setting true ends the match (handled once per ending, by its cause); false only clears the flag.
    void SetGameEnd(bool value, EndCause cause = EndCause::None);
    // A revive: the flag cleared without end handling.
    void ClearGameEnd() { gameEnd = false; }
    EndCause LastEndCause() const { return endCause_; }
    void HandleGameEnd(EndCause cause);

    // Camera at the pose before play.
    void BeforeStartGame();
    // The camera intro to the play pose.
    void StartGame();
    void SetEnemyPos();
    void SetEnemyDes();
    // Releases every runner of the roster: at once for a delay below 0.01, else each after its own draw in
    // [delay, delay + 1].
    void StartAI(float delay);
    void StopAI();
    // Picks 2 to 4 suspects out of the roster (none when it is empty: the last suspects stay).
    void Alert();
    // The suspects die (nothing when the roster is empty).
    void DestroyAI();
    // A dying runner asks to be taken off the field IntervalKillEnemy seconds after `time`.
    void RegisterBotDie(Enemy& enemy, float time);

    int AliveRunners() const;
    bool CameraFollowing() const { return following_; }

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onLateUpdate() override;

  private:
    // Draws a point for each runner from `points`' children, each point used once. Runners left without a
    // point (the scene has too few) are taken out of the roster, with a log line.
    template <class Use>
    void DrawPoints(engine::Transform* points, const char* what, Use use);
    void RemoveDueRunners();

    bool gameEnd = false;
    EndCause endCause_ = EndCause::None;
    // The tilt that keeps KeepInView under KeepInViewTop (see above).
    void KeepCueInView();

    bool following_ = false;
    engine::Vec3 followVelocity_{0, 0, 0};
};

}  // namespace Game2
