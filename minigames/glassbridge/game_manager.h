#pragma once
// GameManager, the glass bridge's controller. When first active it sets the level up: the level entry picked
// by the wins so far, the rows drawn from its range, the clock from the row count, the bridge built and its
// safe panels chosen, the canvas in its before-play state. The shell's tap to play starts the bridge (music,
// path display) and the in-play canvas. While the match runs the clock counts down; running out while the
// player is still crossing is a loss. The player's jumpers report the result through Win() and Lose().
//
//   Set up → (tap to play) Showing → (TimeShowPath) Playing → (the player falls, or the clock runs out) Lost
//                                                           → (the player reaches the goal) Closing → Won
#include <string>

#include "minigames/glassbridge/config.h"
#include "platform/core/instance_ref.h"
#include "platform/core/object.h"
#include "shell/flow/game_play_controller.h"

namespace Game10 {

class GameManager : public GamePlayController {
  public:
    static constexpr const char* kSceneName = "10_Glass_Bridge";

    enum class Phase { SetUp, Showing, Playing, Closing, Won, Lost };

    // The live controller, set at creation when none is live.
    static engine::InstanceRef<GameManager> MyInstance;

    float Timer = 0;  // seconds on the match clock
    Game10::ConfigLevelDesign ConfigLevelDesign;
    Game10::ConfigBots ConfigBots;
    Game10::ConfigSkill ConfigSkill;

    bool IsStartGame() const;
    // Starts the bridge and the in-play canvas (once per level).
    void StartGame() override;
    // The level set-up (when first active).
    void HandleBeforeStart();
    void IncreaseTimer(float time) { Timer += time; }
    // The result, reported once: the match record grows, the canvas ends, and the shell is told.
    void Win();
    void Lose();
    void HandleStartGame() {}

    int Level() const { return level_; }
    int Rows() const { return rows_; }
    Phase CurrentPhase() const;
    static const char* PhaseName(Phase phase);

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    std::string stateKey() const override { return kSceneName; }
    void describeState(engine::StateFields& out) const override;

  private:
    // Ends the match once: the record and the canvas.
    bool EndMatch();

    int level_ = 0;
    int rows_ = 0;
    bool playStarted_ = false;
    bool ended_ = false;
    bool timeUp_ = false;
    bool won_ = false;
};

}  // namespace Game10
