/*
 * Taps its way over the bridge, one decision per frame. Each update first records which panels are
 * lit, then either crosses by that record or, in random mode, taps without consulting it. Crossing
 * needs the record filled while the path is shown, because the green is its only source for the
 * safe side.
 */
#include "minigames/glassbridge/bot.h"

#include "minigames/glassbridge/game_manager.h"
#include "minigames/glassbridge/glass_cntrl.h"
#include "minigames/glassbridge/glass_player.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/time.h"
#include "platform/render/mesh_renderer.h"

namespace Game10 {

namespace {

bool LitGreen(engine::MeshRenderer* panel) {
    return panel && panel->enabled() && panel->material()->color == glassCntrl::kPathGreen;
}

}  // namespace

std::string GlassBridgeBot::PanelName(int row, bool right) {
    return "Glass_" + std::to_string(row) + (right ? "_Right" : "_Left");
}

void GlassBridgeBot::onUpdate() {
    if (!glassCntrl::Instance || !glassPlayer::Instance || !GameManager::MyInstance) return;
    // Once the level is decided the shell's panels are the menu bot's to answer.
    const GameManager::Phase phase = GameManager::MyInstance->CurrentPhase();
    if (phase == GameManager::Phase::Won || phase == GameManager::Phase::Lost) return;
    Watch();
    if (mode_ == arcade::BotMode::Random) {
        if (hand_.Ready(engine::Time::deltaTime())) PlayAtRandom();
        return;
    }
    Cross();
}

void GlassBridgeBot::Watch() {
    glassCntrl& bridge = *glassCntrl::Instance;
    if (!bridge.ShowingPath()) return;
    for (int row = 0; row < bridge.RowCount(); ++row) {
        const bool left = LitGreen(bridge.Panel(row, false));
        const bool right = LitGreen(bridge.Panel(row, true));
        // One green side alone tells which is safe; both or neither tells nothing. emplace keeps
        // the first reading of a row, so later frames cannot change it.
        if (left != right) seen_.emplace(row, right);
    }
}

void GlassBridgeBot::Cross() {
    const glassPlayer& player = *glassPlayer::Instance;
    const glassCntrl& bridge = *glassCntrl::Instance;
    // The flag is set again whenever the figure cannot be tapped on, so each return to readiness
    // starts with a new pause instead of an instant tap.
    if (!player.CanTap()) {
        waiting_ = true;
        return;
    }
    if (waiting_) {  // a moment to look before each jump
        waiting_ = false;
        hand_.Pause();
        return;
    }
    if (!hand_.Ready(engine::Time::deltaTime())) return;
    const int row = player.CurJumpRow;
    if (row >= bridge.RowCount()) {
        hand_.Tap("Finish");
        return;
    }
    const auto seen = seen_.find(mode_ == arcade::BotMode::Lose ? 0 : row);
    if (seen == seen_.end()) return;  // not shown yet: the bot waits for it
    const bool safeRight = seen->second;
    // With row 0 seen as safe on the right, win mode taps Glass_0_Right and lose mode
    // Glass_0_Left.
    hand_.Tap(PanelName(row, mode_ == arcade::BotMode::Lose ? !safeRight : safeRight));
}

void GlassBridgeBot::PlayAtRandom() {
    const glassCntrl& bridge = *glassCntrl::Instance;
    // The upper bound is exclusive: 0 to 2 pick a panel, 3 a named target, 4 and 5 a free point.
    // On a bridge without rows, 0 to 2 fall through to the free point too.
    const int pick = hand_.random().range(0, 6);
    if (pick <= 2 && bridge.RowCount() > 0) {
        const int row = hand_.random().range(0, bridge.RowCount());
        hand_.Tap(PanelName(row, hand_.random().range(0, 2) == 1));
        return;
    }
    if (pick == 3) {
        const char* targets[] = {"Finish",     "Skill",      "BtnSpinFree",
                                 "BtnSpinFee", "BtnSpinAds", "BtnBoostSpin"};
        hand_.Tap(targets[hand_.random().range(0, 6)]);
        return;
    }
    hand_.TapAtRandomPoint();
    hand_.Pause();
}

void GlassBridgeBot::describeState(engine::StateFields& out) const {
    out.set("mode", arcade::BotModeName(mode_));
    out.set("taps", Taps());
    out.set("seen", static_cast<int>(seen_.size()));
    out.set("lastTap", hand_.LastTap());
}

}  // namespace Game10
