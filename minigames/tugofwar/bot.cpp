/*
 * Decides on each update whether to press the pull pad. The match state is checked first, then the
 * hand's pause, then the mode, and each press goes through hand_, which also keeps the tap count
 * that is reported.
 */
#include "minigames/tugofwar/bot.h"

#include "minigames/tugofwar/canvas_manager.h"
#include "minigames/tugofwar/pull_control.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/rect_transform.h"

namespace Game13 {

bool TugOfWar_Bot::IndicatorInZone(const CanvasManager& canvas) {
    const engine::RectTransform* indicator = canvas.RTIndicatorContainer.get();
    // A hidden indicator counts as outside both zones, so the win mode does not tap on it.
    if (!indicator || !indicator->gameObject()->activeInHierarchy()) return false;
    const float x = CanvasManager::GetWorldRect(indicator).center().x;
    return CanvasManager::IsInZone(x, canvas.RTGreenZone.get()) ||
           CanvasManager::IsInZone(x, canvas.RTOrangeZone.get());
}

void TugOfWar_Bot::onUpdate() {
    const pullControl* game = pullControl::MyInstance.get();
    const CanvasManager* canvas = CanvasManager::Instance.get();
    if (!game || !canvas || game->State() != pullControl::MatchState::Pulling) return;
    // Reached only while the teams pull, so the hand is given no time outside play.
    if (!hand_.Ready(engine::Time::deltaTime())) return;
    switch (mode_) {
        case arcade::BotMode::Win:
            if (IndicatorInZone(*canvas)) hand_.Tap(kPadName);
            break;
        case arcade::BotMode::Lose:
            break;
        case arcade::BotMode::Random:
            // Drawn anew each frame the hand is ready: at 0.08 the tap comes after 12.5 frames on
            // average.
            if (hand_.random().range(0.0f, 1.0f) < kRandomTapChance) hand_.Tap(kPadName);
            break;
    }
}

void TugOfWar_Bot::describeState(engine::StateFields& out) const {
    out.set("mode", arcade::BotModeName(mode_));
    out.set("taps", Taps());
}

}  // namespace Game13
