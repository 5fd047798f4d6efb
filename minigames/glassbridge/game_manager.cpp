/*
 * Runs one match on the bridge, from drawing the level to reporting a single result. Set-up fills
 * the clock and the bridge, tap to play hands over to the bridge, and the bridge's startGame flag
 * then lets the clock run. Win and Lose both pass through EndMatch, which lets the first result
 * through and turns away later ones. The phase is not stored but worked out on demand from the
 * flags here, on the bridge and on the player.
 */
#include "minigames/glassbridge/game_manager.h"

#include <algorithm>
#include <array>
#include <string>

#include "minigames/arcade/common/level_record.h"
#include "minigames/common/state_names.h"
#include "minigames/glassbridge/canvas_manager.h"
#include "minigames/glassbridge/glass_bot.h"
#include "minigames/glassbridge/glass_cntrl.h"
#include "minigames/glassbridge/glass_player.h"
#include "minigames/glassbridge/skill_manager.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "shell/sound/sound_manager.h"

namespace Game10 {

engine::InstanceRef<GameManager> GameManager::MyInstance;

void GameManager::onCreate() {
    GamePlayController::onCreate();
    if (!MyInstance) MyInstance = this;
}

void GameManager::onStart() {
    HandleBeforeStart();
}

void GameManager::HandleBeforeStart() {
    level_ = arcade::ReadCurrentLevel("Glass bridge");
    const Game10::ConfigLevelDesign::Data entry = ConfigLevelDesign.LevelFor(level_);
    // The upper bound is exclusive, hence the + 1: an entry of 4 to 6 rows draws 4, 5 or 6.
    rows_ = engine::Random::range(entry.MinGlass, entry.MaxGlass + 1);
    // Set before the canvas call below, which writes this value into the clock text.
    Timer = static_cast<float>(ConfigLevelDesign.TimeForGlass(rows_));
    if (glassCntrl* bridge = glassCntrl::Instance.get()) {
        bridge->GenerateGlasses(rows_);
        // The safe sides are chosen on the rows just generated, so this has to come second.
        bridge->SelectRows();
    } else {
        engine::log::error("Glass bridge: the scene has no bridge");
    }
    if (CanvasManager* canvas = CanvasManager::Instance.get()) canvas->HandleBeforeStartGame();
}

// This is the bridge's flag, not playStarted_: it is still false between tap to play and the end
// of the path display.
bool GameManager::IsStartGame() const {
    return glassCntrl::Instance && glassCntrl::Instance->startGame;
}

void GameManager::StartGame() {
    if (playStarted_) {
        engine::log::warn("Glass bridge: the level has started already");
        return;
    }
    playStarted_ = true;
    if (glassCntrl* bridge = glassCntrl::Instance.get()) bridge->StartGame();
    if (CanvasManager* canvas = CanvasManager::Instance.get()) canvas->HandleStartGame();
}

void GameManager::onUpdate() {
    if (!IsStartGame()) return;
    // Clamped at zero, so the clock never shows or reports a negative time.
    Timer = std::max(0.0f, Timer - engine::Time::deltaTime());
    // The clock running out while the player is still on the way is a loss.
    if (Timer <= 0 && !timeUp_ && !ended_) {
        // Latched even when the player is already dead or home, so time added later cannot bring a
        // second time-out. The loss is not declared here; the player is told that time is up.
        timeUp_ = true;
        if (glassPlayer* player = glassPlayer::Instance.get();
            player && !player->isDead && !player->hasArrived && !player->gameOver) {
            engine::log::info("Glass bridge: the clock ran out");
            player->TimeUp();
        }
    }
}

bool GameManager::EndMatch() {
    if (ended_) {
        engine::log::warn("Glass bridge: the match has ended already; a second result is ignored");
        return false;
    }
    // Set before the others are told, so a result reported from within those calls would be turned
    // away.
    ended_ = true;
    if (SkillManager* skills = SkillManager::Instance.get()) skills->HandleGameEnd();
    if (CanvasManager* canvas = CanvasManager::Instance.get()) canvas->HandleEndGame();
    return true;
}

void GameManager::Win() {
    if (!EndMatch()) return;
    // Set only after EndMatch agrees: a Win that arrives after a Lose returns above, and the phase
    // stays Lost.
    won_ = true;
    SoundManager::StopMusic();
    SoundManager::PlaySFX(SFXID::Win2);
    // The base class keeps its own Instance, separate from MyInstance, and the result goes to the
    // controller registered there.
    if (GamePlayController* game = GamePlayController::Instance.get()) game->WinGame();
}

void GameManager::Lose() {
    if (!EndMatch()) return;
    if (GamePlayController* game = GamePlayController::Instance.get()) game->LoseGame();
}

GameManager::Phase GameManager::CurrentPhase() const {
    // The order of the tests matters. A decided match outranks everything, and arrival is tested
    // before Playing because startGame may still be set while the player is on the goal.
    if (ended_) return won_ ? Phase::Won : Phase::Lost;
    const glassPlayer* player = glassPlayer::Instance.get();
    if (player && player->hasArrived) return Phase::Closing;
    if (IsStartGame()) return Phase::Playing;
    return playStarted_ ? Phase::Showing : Phase::SetUp;
}

const char* GameManager::PhaseName(Phase phase) {
    // Listed in the order of the Phase values.
    static constexpr std::array<const char*, 6> kNames = {"SetUp",   "Showing", "Playing",
                                                          "Closing", "Won",     "Lost"};
    return minigames::NameIn(kNames, phase);
}

void GameManager::describeState(engine::StateFields& out) const {
    out.set("state", PhaseName(CurrentPhase()));
    out.set("level", level_);
    out.set("clock", Timer);
    out.set("Rows", rows_);
    const glassCntrl* bridge = glassCntrl::Instance.get();
    out.set("startGame", bridge && bridge->startGame);
    if (const glassPlayer* player = glassPlayer::Instance.get()) {
        out.set("CurJumpRow", player->CurJumpRow);
        out.set("isDead", player->isDead);
        out.set("hasArrived", player->hasArrived);
    }
    int waiting = 0, crossing = 0, arrived = 0, dead = 0;
    if (bridge) {
        for (const auto& ref : bridge->ListBots) {
            const glassBot* bot = ref.get();
            if (!bot) continue;
            // Each bot is counted once, by the first test that fits: a bot that fell on row 3
            // counts as dead, not as crossing.
            if (bot->isDead) {
                ++dead;
            } else if (bot->hasArrived) {
                ++arrived;
            } else if (bot->nextJumpRow > 0) {
                ++crossing;
            } else {
                ++waiting;
            }
        }
        // The safe side of each row, L or R, for checks of what the display showed.
        std::string path;
        // A breaking left panel means the right one is safe: left panels that break, hold and
        // break give "RLR".
        for (int r = 0; r < bridge->RowCount(); ++r)
            path += glassCntrl::IsBreaking(bridge->Panel(r, false)) ? 'R' : 'L';
        out.set("SafePath", path);
    }
    out.set("BotsWaiting", waiting);
    out.set("BotsCrossing", crossing);
    out.set("BotsArrived", arrived);
    out.set("BotsDead", dead);
}

}  // namespace Game10
