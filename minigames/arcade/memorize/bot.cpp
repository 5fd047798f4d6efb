#include "minigames/arcade/memorize/bot.h"

#include <string>

#include "minigames/arcade/memorize/item.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/time.h"

namespace {

using State = Memorize_Controller::MyState;

bool LevelUnderWay(State state) {
    return state != State::Waiting && state != State::Stopped;
}

}  // namespace

void Memorize_Bot::onUpdate() {
    const Memorize_Controller* game = Memorize_Controller::MyInstance.get();
    if (!game || !LevelUnderWay(game->MyStateVal)) return;
    // A new sequence is about to be shown: forget the last one. Its first flash comes a delay later.
    if (game->MyStateVal == State::ShowLights && lastState_ != State::ShowLights) {
        seen_.clear();
        answered_ = 0;
        answering_ = false;
    }
    lastState_ = game->MyStateVal;
    Watch(*game);
    if (mode_ == arcade::BotMode::Random) {
        if (hand_.Ready(engine::Time::deltaTime())) PlayAtRandom();
        return;
    }
    if (game->IsWaitingPlayerInput()) Answer();
}

void Memorize_Bot::Watch(const Memorize_Controller& game) {
    const bool showing = game.MyStateVal == State::ShowLights || game.IsWaitingPlayerInput();
    for (int k = 0; k < Memorize_Controller::kLampCount; ++k) {
        const Memorize_Item* lamp = game.Lamp(k + 1);
        const float press = lamp ? lamp->counter : 0.0f;
        const bool litUp = press > lastPress_[static_cast<size_t>(k)];
        lastPress_[static_cast<size_t>(k)] = press;
        if (!litUp) continue;
        // The tap is applied in the next frame's input phase, so its light shows one frame after the tap.
        if (ownTap_[static_cast<size_t>(k)]) {
            ownTap_[static_cast<size_t>(k)] = false;
        } else if (showing && !answering_) {
            seen_.push_back(k + 1);
        }
    }
    // A tap that was not taken (outside the player's turn) lights nothing; it stops counting as ours.
    if (ownTapFrames_ > 0 && --ownTapFrames_ == 0) ownTap_.fill(false);
}

void Memorize_Bot::Answer() {
    if (!answering_) {
        answering_ = true;
        hand_.Pause();  // a moment to recall the sequence
        return;
    }
    if (!hand_.Ready(engine::Time::deltaTime()) || seen_.empty()) return;
    if (mode_ == arcade::BotMode::Lose) {
        if (answered_ > 0) return;
        ++answered_;
        TapLamp(seen_.front() % Memorize_Controller::kLampCount + 1);  // any other lamp
        return;
    }
    if (answered_ < seen_.size()) TapLamp(seen_[answered_++]);
}

void Memorize_Bot::PlayAtRandom() {
    if (hand_.random().range(0, 2) == 0) {
        TapLamp(hand_.random().range(1, Memorize_Controller::kLampCount + 1));
        return;
    }
    hand_.TapAtRandomPoint();
    hand_.Pause();
}

void Memorize_Bot::TapLamp(int val) {
    ownTap_[static_cast<size_t>(val - 1)] = true;
    ownTapFrames_ = kOwnTapFrames;
    hand_.Tap("Memorize_Item_" + std::to_string(val));
}

void Memorize_Bot::describeState(engine::StateFields& out) const {
    out.set("mode", arcade::BotModeName(mode_));
    out.set("taps", Taps());
    out.set("seen", static_cast<int>(seen_.size()));
    out.set("lastTap", hand_.LastTap());
}
