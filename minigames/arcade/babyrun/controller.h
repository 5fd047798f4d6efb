#pragma once
// Baby Run, the lane runner: the player's runner is carried along a track in one of a few lanes, with one
// big figure per lane behind it. Now and then one of them lunges along its lane and bites; the runner
// dodges by changing lanes with the joystick. A bite that catches it loses; when the clock runs out it
// jumps to the finish, turns, dances and wins. The level does not change the difficulty.
//
// Each frame (update), by state:
//   Waiting     nothing, until StartGame()
//   Countdown   the carrier sets off, the camera moves to the runner; at its end play begins  → Playing
//   Playing     the carrier runs; the clock runs; every MinTimeAttack .. MaxTimeAttack seconds a figure
//               that is ready lunges (never the last ready one); the runner changes lanes by the
//               joystick; the clock at zero: the runner jumps                                → WaitingEnd
//   WaitingEnd  the carrier runs its last stretch; the runner reports the win after its dance
//   PlayerDead  a bite caught the runner: the biter is marked and the camera eases in on it;
//               after TimeDead                                                             → Lose
//   Lose        the result to the shell                                                        → Stopped
#include <array>
#include <string>
#include <vector>

#include "minigames/arcade/common/controller.h"
#include "platform/core/instance_ref.h"
#include "platform/core/object.h"

namespace engine {
class Transform;
}
class BabyRun_Camera;
class BabyRun_Enemy;
class BabyRun_Player;
class BabyRun_UI;
namespace arcade {
class LossCauseMark;
}

// The states of the Baby Run controller (its MyState).
enum class BabyRunState {
    Waiting = 0,
    Countdown = 1,
    Playing = 2,
    WaitingEnd = 3,
    Win = 4,  // not entered: the runner reports the win after its dance
    PlayerDead = 5,
    Lose = 6,
    Stopped = 7
};

class BabyRun_Controller : public arcade::Controller<BabyRun_Controller, BabyRunState> {
  public:
    static constexpr const char* kSceneName = "18_Baby_Run";
    static constexpr std::array<const char*, 8> kStateNames = {
        "Waiting", "Countdown", "Playing", "WaitingEnd", "Win", "PlayerDead", "Lose", "Stopped"};
    static constexpr float kFirstAttackDelay = 3.0f;  // the first lunge comes this long after play begins
    static constexpr float kSwipeHintSeconds = 3.0f;
    static constexpr float kLossMarkLift = 0.05f;  // the biter's ring lies this far above its feet

    // The running controller, set at creation.
    static engine::InstanceRef<BabyRun_Controller> MyInstance;

    engine::Ref<BabyRun_Player> Player;
    std::vector<engine::Ref<BabyRun_Enemy>> Enemies;  // one per lane, index = lane
    engine::Ref<BabyRun_Camera> Camera;
    engine::Ref<BabyRun_UI> UI;
    float TimeWaiting = 3;
    float TimePlay = 25;
    float TimeDead = 3;
    int MaxLane = 3;
    float LaneDistance = 1;
    float MinTimeAttack = 0.5f;
    float MaxTimeAttack = 2;
    engine::Ref<engine::Transform> MovingObject;  // the carrier the runners ride
    engine::Ref<engine::Transform> Begin, Jump, JumpEnd;
    engine::Ref<engine::Transform> RagdollPos;    // a figure past this marker's z collapses
    engine::Ref<arcade::LossCauseMark> LossMark;  // rings the figure whose bite ended the run
    float curTimeAttack = 3;
    std::vector<int> indexAvaliable;  // lanes whose figure is ready to lunge
    float movingCounter = 0;
    float totalMovingTime = 0;
    float timeShowSlide = 3;

    void StartGame() override;
    // A ready figure lunges, unless it would be the last one ready.
    void EnemyAttack();
    // A figure is back at its place: ready again.
    void MoveDownDone(BabyRun_Enemy& enemy);
    // A bite caught the runner: it falls, the figures stop, the loss follows after TimeDead. Meanwhile the
    // `biter`, when given, is shown: marked, and the camera's view.
    void PlayDead(BabyRun_Enemy* biter = nullptr);
    void UpdateMovingObjectPlay(float dt);
    void UpdateMovingObjectJump(float dt);

    void onCreate() override;
    void onUpdate() override;

    void describeOwnState(engine::StateFields& out) const override;

  private:
    void CheckTrackLimits();
    void ShowClock();
    void BeginPlay();
    void UpdatePlaying(float dt);
    void BeginJump();
    // A figure is lunging or biting: its bite can still land.
    bool BiteUnderWay() const;
    bool Finished() const;
};
