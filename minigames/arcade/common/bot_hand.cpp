/*
 * Turns a bot's decisions into input events injected into the engine's input, so play is driven by
 * taps and stick moves instead of calls into a game. A bot calls Ready once per frame and acts
 * when it returns true; Tap then draws the next pause, while Steer runs apart from that clock.
 */
#include "minigames/arcade/common/bot_hand.h"

#include <array>
#include <cmath>

#include "minigames/common/state_names.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "shell/flow/run_options.h"

namespace arcade {

std::optional<BotMode> AutoplayMode() {
    // The match is exact and case-sensitive: "Win" is warned about and yields no mode, just as an
    // unset option does silently.
    const std::string mode = shell::CurrentRunOptions().autoplay;
    if (mode.empty()) return std::nullopt;
    if (mode == "win") return BotMode::Win;
    if (mode == "lose") return BotMode::Lose;
    if (mode == "random") return BotMode::Random;
    engine::log::warn("autoplay mode '" + mode + "' is not win, lose or random; the arcade bots stay idle");
    return std::nullopt;
}

const char* BotModeName(BotMode mode) {
    static constexpr std::array<const char*, 3> kNames = {"win", "lose", "random"};
    return minigames::NameIn(kNames, mode);
}

bool BotHand::Ready(float dt) {
    // Starts at zero, so the first call is already ready, and it stays ready until Pause
    // overwrites the remainder.
    pause_ -= dt;
    return pause_ <= 0;
}

void BotHand::Tap(const std::string& objectName) {
    engine::InputEvent event;
    event.type = engine::InputEvent::Type::Tap;
    event.object = objectName;
    engine::Engine::current().input().inject(std::move(event));
    lastTap_ = objectName;
    ++taps_;
    Pause();
}

void BotHand::TapAtRandomPoint(float top) {
    engine::InputEvent event;
    event.type = engine::InputEvent::Type::Tap;
    const float x = random_.range(0.0f, engine::Screen::kCanvasWidth);
    const float y = random_.range(0.0f, top);
    event.position = {x, y};
    engine::Engine::current().input().inject(std::move(event));
}

void BotHand::Steer(engine::Vec2 axes) {
    constexpr float kSameHold = 0.02f;  // a thumb does not twitch by less
    // Compared with the last sent position, so slow drift still gets through: from 0, 0.015 is
    // skipped but 0.03 is sent. Without stickSent_, a first hold at the centre would be dropped.
    if (stickSent_ && std::abs(axes.x - stick_.x) < kSameHold && std::abs(axes.y - stick_.y) < kSameHold)
        return;
    engine::InputEvent event;
    event.type = engine::InputEvent::Type::Joystick;
    event.axes = axes;
    engine::Engine::current().input().inject(std::move(event));
    stick_ = axes;
    stickSent_ = true;
    ++steers_;
}

void BotHand::Pause() {
    pause_ = random_.range(minPause_, maxPause_);
}

}  // namespace arcade
