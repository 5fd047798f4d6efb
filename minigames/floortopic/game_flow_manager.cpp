/*
 * Drives the rounds by holding one object per state and forwarding each frame to the current one.
 * The states keep the round's shared data here (level design, topic, topic cells, bots, player)
 * and move the flow on by calling SwitchState, often from inside an update or an entry. After each
 * state update a check that belongs to no single state ends the round when no living bot is left.
 * The shell's calls only set flags or the level number and then enter START_LEVEL, which reads
 * them.
 */
#include "minigames/floortopic/game_flow_manager.h"

#include <string>

#include "minigames/arcade/common/level_record.h"
#include "minigames/floortopic/bot.h"
#include "minigames/floortopic/bots_manager.h"
#include "minigames/floortopic/camera_manager.h"
#include "minigames/floortopic/game_flow_states.h"
#include "minigames/floortopic/player.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"

namespace Game1 {

engine::InstanceRef<GameFlowManager> GameFlowManager::MyInstance;

// The state objects are made once and kept, so what they remember, such as the level START_LEVEL
// built last, lasts from round to round. NONE and END get no object: a switch to either logs an
// error and leaves the current state running.
GameFlowManager::GameFlowManager() {
    DicStates[STATE::START_LEVEL] = std::make_unique<GameFlowStateStart>();
    DicStates[STATE::TAP_TO_PLAY] = std::make_unique<GameFlowStateTapToPlay>();
    DicStates[STATE::PREPARE] = std::make_unique<GameFlowStatePrepare>();
    DicStates[STATE::RANDOMIZE] = std::make_unique<GameFlowStateRandomize>();
    DicStates[STATE::SHOW_TOPIC] = std::make_unique<GameFlowStateShowTopic>();
    DicStates[STATE::EXPLOSION] = std::make_unique<GameFlowStateExplosion>();
    DicStates[STATE::EARTHQUAKE] = std::make_unique<GameFlowStateEarthquake>();
    DicStates[STATE::BEFORE_SHOW_RESULT] = std::make_unique<GameFlowStateBeforeShowResult>();
    DicStates[STATE::SHOW_RESULT] = std::make_unique<GameFlowStateShowResult>();
    DicStates[STATE::TUTORIAL] = std::make_unique<GameFlowStateTutorial>();
}

GameFlowManager::~GameFlowManager() = default;

const char* GameFlowManager::StateName(STATE state) {
    switch (state) {
        case STATE::NONE:
            return "NONE";
        case STATE::START_LEVEL:
            return "START_LEVEL";
        case STATE::TAP_TO_PLAY:
            return "TAP_TO_PLAY";
        case STATE::PREPARE:
            return "PREPARE";
        case STATE::RANDOMIZE:
            return "RANDOMIZE";
        case STATE::SHOW_TOPIC:
            return "SHOW_TOPIC";
        case STATE::EXPLOSION:
            return "EXPLOSION";
        case STATE::EARTHQUAKE:
            return "EARTHQUAKE";
        case STATE::BEFORE_SHOW_RESULT:
            return "BEFORE_SHOW_RESULT";
        case STATE::SHOW_RESULT:
            return "SHOW_RESULT";
        case STATE::TUTORIAL:
            return "TUTORIAL";
        case STATE::END:
            return "END";
    }
    return "UNKNOWN";
}

void GameFlowManager::onCreate() {
    GamePlayController::onCreate();
    // A manager already registered keeps its place.
    if (!MyInstance) MyInstance = this;
    // This game plays level Win + 1 of its record (level 1 on a fresh record).
    CurrentLevel = arcade::ReadCurrentLevel("[Dorn-Game1]") + 1;
}

void GameFlowManager::onStart() {
    SwitchState(STATE::START_LEVEL);
}

void GameFlowManager::StartGame() {
    // The flag stays set after the first tap, so in later rounds TAP_TO_PLAY moves on at its first
    // update.
    IsTappedToPlay = true;
}

void GameFlowManager::SwitchState(STATE stateType) {
    const auto it = DicStates.find(stateType);
    if (it == DicStates.end()) {
        engine::log::error(std::string("Can not switch game flow state: ") + StateName(stateType) + "!");
        return;
    }
    // Both fields are set before the entry because EnterState may call SwitchState again. The
    // innermost switch then wins, and anything written to these fields after the call would
    // overwrite it.
    currentState = stateType;
    state = it->second.get();
    state->EnterState();
}

IGameFlowState* GameFlowManager::StateObject(STATE stateType) const {
    const auto it = DicStates.find(stateType);
    return it == DicStates.end() ? nullptr : it->second.get();
}

float GameFlowManager::TimeLeft() const {
    // SHOW_TOPIC keeps its own countdown. The static cast holds because the constructor stores
    // just this type under that key.
    if (currentState == STATE::SHOW_TOPIC) return static_cast<const GameFlowStateShowTopic*>(state)->timeLeft;
    if (const auto* timed = dynamic_cast<const GameFlowTimedState*>(state);
        timed && timed->TimeLeft() != kTimerNotRunning)
        return timed->TimeLeft();
    return -1;
}

int GameFlowManager::CountAliveBots() const {
    int alive = 0;
    for (const auto& bot : ListBotControllers)
        if (bot && !bot->IsDead()) ++alive;
    return alive;
}

bool GameFlowManager::DespawnBotInListByIndex(int index) {
    BotsManager* bots = BotsManager::Instance.get();
    if (!bots || index < 0 || index >= static_cast<int>(ListBotControllers.size())) return false;
    Bot* bot = ListBotControllers[static_cast<size_t>(index)].get();
    if (bot && !bot->IsDead()) return false;
    if (bot) bots->DespawnBot(bot);
    // The later entries move down by one, so a caller walking the list must look at the same index
    // again.
    ListBotControllers.erase(ListBotControllers.begin() + index);
    return true;
}

void GameFlowManager::OnNextLevel() {
    // Raised before the switch, because START_LEVEL runs at once and compares this number with the
    // level it built last.
    IncreaseLevel();
    SwitchState(STATE::START_LEVEL);
}

void GameFlowManager::OnContinueLevel() {
    SwitchState(STATE::START_LEVEL);
}

void GameFlowManager::OnRestartLevel() {
    // The flag must be set before the switch: without it START_LEVEL would restore the old floor
    // for an unchanged level instead of building a new one.
    RestartLevel();
    SwitchState(STATE::START_LEVEL);
}

void GameFlowManager::onUpdate() {
    if (state) state->UpdateState();
    UpdateAnyState();
}

void GameFlowManager::UpdateAnyState() {
    // An empty bot list counts as all dead too. TriggerAllBotsDied keeps this to once a round,
    // until START_LEVEL clears it.
    if (CountAliveBots() != 0 || TriggerAllBotsDied) return;
    // The last bot is gone and the player still stands: the level is won, whatever the wait before the
    // result shows, so leaving during it keeps the win.
    const bool playerStands =
        Player && !Player->IsDead() && Player->CurrentState() != Player::STATE::FALL && !IsLevelJudged();
    // Comes after playerStands is worked out, since this switch replaces the FALL state which that
    // test looks for.
    if (Player) Player->SwitchState(Player::STATE::POST_BATTLE);
    // If the round was already waiting here, the wait starts over in full: with a wait of 3 s and
    // the last bot dying after 1 s, the result comes 4 s after the wait first began.
    SwitchState(STATE::BEFORE_SHOW_RESULT);
    TriggerAllBotsDied = true;
    if (playerStands) DecideWin();
}

void GameFlowManager::onLateUpdate() {
    UpdateCameraWithPlayerPos();
}

void GameFlowManager::UpdateCameraWithPlayerPos() {
    const CameraManager* camera = CameraManager::Instance.get();
    if (!Player || !camera || !camera->GOMainCameraContainer) return;
    engine::Transform* container = camera->GOMainCameraContainer->transform();
    const engine::Vec3 player = Player->transform()->position();
    // The container keeps its own height, so a player falling through the floor does not pull the
    // camera down.
    container->setPosition({player.x, container->position().y, player.z});
}

void GameFlowManager::describeState(engine::StateFields& out) const {
    out.set("state", StateName(currentState));
    out.set("level", CurrentLevel);
    out.set("clock", TimeLeft());
    out.set("IsTappedToPlay", IsTappedToPlay);
    out.set("botsAlive", CountAliveBots());
    out.set("botsInLevel", static_cast<int>(ListBotControllers.size()));
    out.set("topic", SelectedTopicData ? SelectedTopicData->Name : std::string());
    std::string cells;
    for (const int index : ListSelectedCellIndexes)
        cells += (cells.empty() ? "" : ",") + std::to_string(index);
    out.set("topicCells", cells);
    out.set("player", Player ? Player::StateName(Player->CurrentState()) : "none");
    if (Player) {
        out.set("playerX", Player->transform()->position().x);
        out.set("playerZ", Player->transform()->position().z);
    }
    out.set("judged", judged_);
}

}  // namespace Game1
