#pragma once
// The tug of war: the player's team and the computer's team pull one rope over a gap between two
// platforms. The rope with both teams is one group that moves as a whole.
//
//   Waiting   the tutorial hint is shown                                           tap to play → Pulling
//   Pulling   each tap on the screen pulls the group toward the player, by pullSpeed plus the power
//             bar's bonus; while the screen is not held the computer pulls back every BotPullDuration
//             seconds; members dragged into the gap fall. The third own member reaching the gap → Losing,
//             the fourth computer member → Winning, the clock at 0 → TimeOut
//   Winning, Losing, TimeOut   a timed sequence: the camera moves, the lever is pulled, explosions throw
//             the teams as ragdolls; at its end the result is reported → Won / Lost
//
// Pull steps are scaled by a fixed 1/60 s (not by the frame's time), so a tap pulls the same at any frame
// rate; the clock and the computer's countdown run on the frame time.
#include <string>
#include <vector>

#include "minigames/tugofwar/config_level_design.h"
#include "platform/core/instance_ref.h"
#include "platform/core/object.h"
#include "platform/core/sequence.h"
#include "platform/math/types.h"
#include "shell/flow/game_play_controller.h"

namespace engine {
class Animator;
class AudioSource;
class Collider;
class Rigidbody;
class Transform;
}  // namespace engine

namespace Game13 {

class PullPad;

class pullControl : public GamePlayController {
  public:
    static constexpr const char* kSceneName = "13_Tug_Of_War";
    static constexpr const char* kPlayerTag = "Player";
    static constexpr const char* kEnemyTag = "enemy";
    static constexpr float kPullStepSeconds = 1.0f / 60.0f;  // the time a pull step is scaled by
    static constexpr int kPlayerFallsBeforeLoss = 2;         // own members that may fall; the next loses
    static constexpr int kEnemyFallsBeforeWin = 3;           // computer members that fall; the next wins

    // How the level stands, for state dumps and the bot.
    enum class MatchState { Waiting, Pulling, Winning, Losing, TimeOut, Won, Lost };

    // The running controller, set at creation when none is live.
    static engine::InstanceRef<pullControl> MyInstance;

    bool startGame = false;                                    // play has begun
    float pullSpeed = 5;                                       // base distance factor of a player's tap
    engine::Ref<engine::Transform> moveObj;                    // the group that moves: rope and both teams
    std::vector<engine::Ref<engine::Rigidbody>> ListPlayerRb;  // own members still standing, front first
    std::vector<engine::Ref<engine::Rigidbody>> playerRb;      // every own member
    std::vector<engine::Ref<engine::Rigidbody>> ListEnemyRb;   // computer members still standing, front first
    std::vector<engine::Ref<engine::Rigidbody>> enemyRb;       // every computer member
    std::vector<engine::Ref<engine::Rigidbody>> rope;          // the rope's segments
    engine::Ref<engine::Animator> Leveranim;                   // the lever, disabled until an ending
    engine::Ref<engine::AudioSource> Leveraudio;
    bool gameEnd = false;                           // an ending has begun
    engine::Ref<engine::AudioSource> yellingAudio;  // the crowd during play
    Game13::ConfigLevelDesign ConfigLevelDesign;
    engine::Ref<engine::Transform> TFMainCamera;
    engine::Ref<engine::Transform> TFCamLose1, TFCamLose2, TFCamWin, TFCamGameOver;  // camera poses
    engine::Ref<engine::Transform> TFExplosionEnemy, TFExplosionPlayer;  // centres of the explosions
    float ExplosionForce = 200;
    float Timer = 0;               // seconds on the clock
    float RedTimer = 0;            // the clock turns red at or below this
    float BotPullDuration = 1;     // seconds between computer pulls
    float BotPullForce = 0.5f;     // distance factor of a computer pull
    float PlayerPullDuration = 1;  // seconds over which a tap's pull is carried out
    int playerCount = 0;           // own members standing at the start
    int enemyCount = 0;            // computer members standing at the start
    float botPullTime = 0;         // seconds until the next computer pull

    engine::Ref<PullPad> Pad;  // where the player's presses land

    static constexpr float kExplosionRadius = 100;
    static constexpr float kExplosionUpwardsModifier = 1;
    static constexpr float kCameraMoveSeconds = 1;

    void StartGame() override;
    void RealStartGame();
    // The clock runs down; red at RedTimer; at 0 the time-out ending.
    void UpdateTimer();
    // One member falls into the gap.
    void StartFalling(engine::Rigidbody& member);
    void EndGame();
    void HandleWinGame();
    void HandleLoseGame();
    void HandleGameOver();
    void ExplodeAllEnemies();
    void ExplodeAllPlayers();
    void ExplodeRope();
    void EnableEnemiesRagdolls();
    void EnablePlayersRagdolls();
    void RealEndGame();

    // The level played (levels of this game won) and the entry of the level table it uses.
    int Level() const { return level_; }
    int LevelEntry() const { return entry_; }
    MatchState State() const;
    static const char* StateName(MatchState state);
    // Members of each team that have fallen.
    int PlayerFallen() const { return playerCount - static_cast<int>(ListPlayerRb.size()); }
    int EnemyFallen() const { return enemyCount - static_cast<int>(ListEnemyRb.size()); }
    // The player's pulls so far, and those that got a bonus.
    int Taps() const { return taps_; }
    int BonusTaps() const { return bonusTaps_; }
    // The pull direction: this object's forward.
    engine::Vec3 PullDirection() const;

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
    void onUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;

    std::string stateKey() const override { return kSceneName; }
    void describeState(engine::StateFields& out) const override;

  private:
    enum class Ending { None, Win, Lose, GameOver };

    void PrepareLevel();
    // Moves the group by `offset` over `seconds`, adding to whatever else moves it meanwhile.
    void PullGroup(engine::Vec3 offset, float seconds);
    void MoveCamera(const engine::Transform* pose);
    void PullLever();
    static void Explode(const std::vector<engine::Ref<engine::Rigidbody>>& team,
                        const engine::Transform* centre, float force);
    static void SetTeamRagdolls(const std::vector<engine::Ref<engine::Rigidbody>>& team);
    static void TriggerTeam(const std::vector<engine::Ref<engine::Rigidbody>>& team, const char* trigger);
    // A member of `standing` reached the gap; true when it was the front one and was dealt with.
    bool MemberAtGap(std::vector<engine::Ref<engine::Rigidbody>>& standing, int startCount, int fallsAllowed,
                     const engine::Collider& other, void (pullControl::*ending)());
    void BeginEnding(Ending ending);
    // The ending played as its row of the endings' table says.
    engine::Sequence EndingSequence(Ending ending);

    int level_ = 0;
    int entry_ = 0;
    bool prepared_ = false;
    bool redShown_ = false;
    bool resultReported_ = false;
    Ending ending_ = Ending::None;
    int taps_ = 0;
    int bonusTaps_ = 0;
    int botPulls_ = 0;
};

}  // namespace Game13
