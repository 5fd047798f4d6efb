#pragma once
// The floor game's level controller: rounds of topic, earthquake and breaking floor, run as ten state
// objects.
//
// Each round: the floor is built (first round) or restored, the bots wander; after the tap (once per scene)
// a topic is chosen and the joystick shown (PREPARE); the pictures are dealt (RANDOMIZE); the topic board
// shows the topic with a countdown while the bots run to their places (SHOW_TOPIC, then TUTORIAL on a
// tutorial level, until the player stands on a topic cell); the other cells shake (EARTHQUAKE) and break
// (EXPLOSION); after a wait for the falls (BEFORE_SHOW_RESULT) the round is judged (SHOW_RESULT): the
// player dead loses, a bot alive plays another round, else the level is won.
//
// Each frame: the state's update, then the any-state check (the last bot dead → BEFORE_SHOW_RESULT, once a
// round); after every update the camera container follows the player. State switches are synchronous and
// may nest (START_LEVEL enters TAP_TO_PLAY inside its own entry).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "minigames/floortopic/config_level_design.h"
#include "minigames/floortopic/config_topics.h"
#include "platform/core/instance_ref.h"
#include "platform/core/object.h"
#include "shell/flow/game_play_controller.h"

namespace Game1 {

class Bot;
class Player;

class IGameFlowState {
  public:
    virtual ~IGameFlowState() = default;
    virtual void EnterState() = 0;
    virtual void UpdateState() = 0;
};

class GameFlowManager : public GamePlayController {
  public:
    static constexpr const char* kSceneName = "1_Floor_Topic";

    enum class STATE {
        NONE = 0,
        START_LEVEL = 1,
        TAP_TO_PLAY = 2,
        PREPARE = 3,
        RANDOMIZE = 4,
        SHOW_TOPIC = 5,
        EXPLOSION = 6,
        EARTHQUAKE = 7,
        BEFORE_SHOW_RESULT = 8,
        SHOW_RESULT = 9,
        TUTORIAL = 10,
        END = 11,
    };

    static engine::InstanceRef<GameFlowManager> MyInstance;

    bool IsTappedToPlay = false;
    bool IsRestartLevel = false;
    std::map<STATE, std::unique_ptr<IGameFlowState>> DicStates;
    std::shared_ptr<Game1::ConfigLevelDesign> ConfigLevelDesign;
    int CurrentLevel = 1;
    std::optional<Game1::ConfigLevelDesign::Data> LevelDesignData;
    std::shared_ptr<Game1::ConfigTopics> ConfigTopics;
    std::optional<Game1::ConfigTopics::ConfigTopicsData> SelectedTopicData;
    std::vector<int> ListSelectedCellIndexes;
    std::vector<engine::Ref<Bot>> ListBotControllers;
    engine::Ref<Game1::Player> Player;
    bool TriggerAllBotsDied = false;

    GameFlowManager();
    ~GameFlowManager() override;

    // The shell's tap to play: marks the tap, which TAP_TO_PLAY waits for.
    void StartGame() override;
    void SwitchState(STATE stateType);
    STATE GetCurrentState() const { return currentState; }
    int CountAliveBots() const;
    // Takes a dead bot (or an empty entry) out of the level; false for a living bot.
    bool DespawnBotInListByIndex(int index);
    void OnNextLevel();
    void OnContinueLevel();
    void OnRestartLevel();
    void RestartLevel() { IsRestartLevel = true; }
    void IncreaseLevel() { ++CurrentLevel; }

    // A win or a loss has been handed to the shell: later deaths and rounds no longer count.
    bool IsLevelJudged() const { return judged_; }
    void MarkLevelJudged() { judged_ = true; }
    // The round's state object (for tests and the state dump).
    IGameFlowState* StateObject(STATE state) const;
    // Seconds left in the current waiting state (the countdown in SHOW_TOPIC), or -1.
    float TimeLeft() const;

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onLateUpdate() override;

    static const char* StateName(STATE state);
    std::string stateKey() const override { return kSceneName; }
    void describeState(engine::StateFields& out) const override;

  private:
    void UpdateAnyState();
    void UpdateCameraWithPlayerPos();

    STATE currentState = STATE::NONE;
    IGameFlowState* state = nullptr;
    bool judged_ = false;
};

}  // namespace Game1
