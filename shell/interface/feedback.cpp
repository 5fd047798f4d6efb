/*
 * Animates three reactions of the interface: a refused control shakes, a rising counter is fed by
 * coins, and an unlocked card bursts. Each component keeps its own clock, negative while still,
 * and one routine that ends the animation and puts back what it moved; being disabled runs that
 * routine too, so nothing stays displaced. The refusal is started by a call, while the other two
 * compare the label or the shade with what they saw before and start themselves. Their flying
 * pieces are made beforehand by Build and only switched on and off later.
 */
#include "shell/interface/feedback.h"

#include <algorithm>
#include <cmath>

#include "platform/core/format.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace {

constexpr float kTau = 6.2831853f;

float Dt() {
    return engine::Time::unscaledDeltaTime();
}

// The number a counter shows, its group separators left out; nothing for a label that is no number.
std::optional<long long> NumberIn(const std::string& text) {
    std::string digits;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9')
            digits += c;
        else if (c == '-' && digits.empty())
            digits += c;
        else if (c != ',')
            return std::nullopt;
    }
    // At most 18 characters, because a long long holds any 18-digit number and stoll then cannot
    // throw for overflow.
    if (digits.empty() || digits == "-" || digits.size() > 18) return std::nullopt;
    return std::stoll(digits);
}

engine::Image* Piece(engine::Transform* parent, engine::Vec2 size, std::shared_ptr<engine::Texture> picture) {
    engine::RectTransform* rect = engine::createRect("Piece", parent, {0.5f, 0.5f}, {0, 0}, size);
    auto* image = rect->gameObject()->addComponent<engine::Image>();
    image->setTexture(std::move(picture));
    // Pieces fly over controls and must not catch the taps meant for them.
    image->raycastTarget = false;
    rect->gameObject()->setActive(false);
    return image;
}

}  // namespace

// ---- Refusal ----------------------------------------------------------------------------------------------

void Refusal::Play(const std::string& text) {
    engine::RectTransform* rect = engine::RectTransform::of(*gameObject());
    if (!rect) return;
    // The resting place is taken only from a still control. A second refusal in mid-shake would
    // otherwise save the shaken position, and the control would creep sideways.
    if (time_ < 0) rest_ = rect->anchoredPosition;
    time_ = 0;
    if (Message) {
        Message->text = text;
        Message->color.a = 1;
        Message->gameObject()->setActive(!text.empty());
    }
}

void Refusal::onDisable() {
    Stop();
}

void Refusal::Stop() {
    // While still, rest_ may be out of date or the initial (0, 0), so writing it back would move
    // the control.
    if (time_ < 0) return;
    time_ = -1;
    if (engine::RectTransform* rect = engine::RectTransform::of(*gameObject()))
        rect->anchoredPosition = rest_;
    if (Message) Message->gameObject()->setActive(false);
}

void Refusal::onUpdate() {
    if (time_ < 0) return;
    time_ += Dt();
    if (engine::RectTransform* rect = engine::RectTransform::of(*gameObject())) {
        // The swing starts at 22 units and shrinks to nothing over ShakeSeconds: halfway through
        // it is 11. At 9 swings a second, 0.45 s gives about four.
        const float left = std::max(0.0f, 1 - time_ / ShakeSeconds);
        rect->anchoredPosition = rest_ + engine::Vec2(22 * left * std::sin(time_ * 9 * kTau), 0);
    }
    // Opaque until the last 0.4 s, then fading: with 1.8 s the fade starts at 1.4 and is at half
    // by 1.6.
    if (Message) Message->color.a = std::clamp((MessageSeconds - time_) / 0.4f, 0.0f, 1.0f);
    if (time_ >= std::max(ShakeSeconds, MessageSeconds)) Stop();
}

void Refuse(engine::GameObject* root, const std::string& path, const std::string& text) {
    engine::GameObject* control = root ? root->find(path) : nullptr;
    if (Refusal* refusal = control ? control->getComponent<Refusal>() : nullptr) refusal->Play(text);
}

// ---- CounterRise ------------------------------------------------------------------------------------------

void CounterRise::Build(int count, std::shared_ptr<engine::Texture> picture) {
    // Layer has to be set before Build, or no coins are made; a rise then still counts, just
    // without them.
    if (!Layer) return;
    for (int i = 0; i < count; ++i)
        coins_.push_back(
            engine::RectTransform::of(*Piece(Layer->transform(), {84, 84}, picture)->gameObject()));
}

void CounterRise::onDisable() {
    Finish();
}

void CounterRise::Start(long long from, long long to) {
    from_ = from;
    to_ = to;
    time_ = 0;
    if (Layer) {
        source_ = {0, 0};  // the middle of the screen, where the popups and the panels are
        // Measured once per rise, in the layer's own coordinates, since the coins are placed
        // there.
        if (Target) target_ = Layer->screenToLocal(Target->screenCenter());
    }
    if (!ticker_ && Label) {
        engine::RectTransform* rect = engine::createStretchedRect("Ticker", Label->transform());
        ticker_ = rect->gameObject()->addComponent<engine::Text>("", Label->fontSize);
    }
    if (ticker_ && Label) {
        ticker_->fontSize = Label->fontSize;
        ticker_->alignment = Label->alignment;
        ticker_->color = Label->color;
        ticker_->text = engine::text::N0(from);
        ticker_->gameObject()->setActive(true);
        // The label's alpha is saved, and its colour copied to the ticker, before it is made
        // see-through. Start runs only from the still state, so the saved value is never the 0 of
        // a running rise.
        alpha_ = Label->color.a;
        Label->color.a = 0;
    }
}

void CounterRise::Finish() {
    if (time_ < 0) return;
    time_ = -1;
    // Settles on the target, so the next late update sees no difference and starts nothing.
    shown_ = to_;
    for (auto& coin : coins_)
        if (coin) coin->gameObject()->setActive(false);
    if (ticker_) ticker_->gameObject()->setActive(false);
    if (Label) {
        Label->color.a = alpha_;
        Label->transform()->setLocalScale({1, 1, 1});
    }
}

void CounterRise::onLateUpdate() {
    if (!Label) return;
    const std::optional<long long> value = NumberIn(Label->text);
    if (!value) return;
    // The first number read is only the baseline; otherwise a counter opening at 12,345 would
    // count up from 0.
    if (!seen_) {
        seen_ = true;
        shown_ = *value;
        return;
    }
    if (time_ < 0) {
        if (*value > shown_)
            Start(shown_, *value);
        else
            shown_ = *value;
        if (time_ < 0) return;
    } else if (*value != to_) {
        if (*value < from_) {  // spent meanwhile: the truth at once
            to_ = *value;
            Finish();
            return;
        }
        // A new target in mid-flight keeps the clock and the start. Going from 100 to 150, a
        // change to 180 at half count moves the ticker from 125 to 140.
        to_ = *value;
    }

    time_ += Dt();
    const int count = static_cast<int>(coins_.size());
    // Counting spans the first landing to the last: ten coins at the default times land from 0.55
    // s to 1.09 s.
    const float landFirst = FlightSeconds, landLast = FlightSeconds + StaggerSeconds * std::max(0, count - 1);
    for (int i = 0; i < count; ++i) {
        engine::RectTransform* coin = coins_[static_cast<size_t>(i)].get();
        if (!coin) continue;
        // Each coin has its own clock: the fourth leaves at 0.18 s. Below 0 it has not left and
        // from 1 on it has landed, hidden in both cases.
        const float t = (time_ - StaggerSeconds * static_cast<float>(i)) / FlightSeconds;
        const bool flying = t >= 0 && t < 1;
        if (coin->gameObject()->activeSelf() != flying) coin->gameObject()->setActive(flying);
        if (!flying) continue;
        // Out of the middle in a spray, then eased into the counter along an arc.
        const float spread = (static_cast<float>(i) / std::max(1, count - 1) - 0.5f) * 360;
        const float e = t * t * (3 - 2 * t);
        // The sine is 0 at both ends, so the spray bends the path without shifting its start or
        // its landing point.
        const engine::Vec2 arc{spread * std::sin(t * 3.14159f), 120 * std::sin(t * 3.14159f)};
        coin->anchoredPosition = source_ + (target_ - source_) * e + arc;
        const float s = 1 - 0.45f * e;
        coin->transform()->setLocalScale({s, s, 1});
    }
    // With one coin or none the span is 0, and the floor of 0.01 avoids dividing by it. With ten
    // coins, 0.82 s is half the count.
    const float counted = std::clamp((time_ - landFirst) / std::max(0.01f, landLast - landFirst), 0.0f, 1.0f);
    if (ticker_)
        ticker_->text = engine::text::N0(
            from_ + static_cast<long long>(std::llround(static_cast<double>(to_ - from_) * counted)));
    const float pop = time_ > landFirst ? 1 + 0.12f * std::abs(std::sin((time_ - landFirst) * 18)) : 1;
    Label->transform()->setLocalScale({pop, pop, 1});
    // The ticker is a child of the label and already grows with it; a scale of its own would
    // double the pop.
    if (ticker_) ticker_->transform()->setLocalScale({1, 1, 1});
    if (time_ >= landLast + 0.15f) Finish();
}

// ---- UnlockBurst ------------------------------------------------------------------------------------------

void UnlockBurst::Build(int count, std::shared_ptr<engine::Texture> picture) {
    for (int i = 0; i < count; ++i)
        pieces_.push_back(engine::RectTransform::of(*Piece(transform(), {54, 54}, picture)->gameObject()));
}

void UnlockBurst::onDisable() {
    // Also the normal end of a burst. The lock state is kept, so a shade that goes while the card
    // is disabled sets off the burst at the next late update.
    if (time_ < 0) return;
    time_ = -1;
    for (auto& piece : pieces_)
        if (piece) piece->gameObject()->setActive(false);
    transform()->setLocalScale({1, 1, 1});
}

void UnlockBurst::onLateUpdate() {
    // Reads the shade's own switch, so hiding a parent does not pass for an unlock. No shade
    // counts as unlocked.
    const bool locked = Shade && Shade->activeSelf();
    if (seen_ && wasLocked_ && !locked) {
        time_ = 0;
        for (auto& piece : pieces_)
            if (piece) piece->gameObject()->setActive(true);
    }
    // Recorded on still frames too, ahead of the return, because the next frame needs it to notice
    // the change.
    seen_ = true;
    wasLocked_ = locked;
    if (time_ < 0) return;
    time_ += Dt();
    const float t = std::min(1.0f, time_ / Seconds);
    const int count = static_cast<int>(pieces_.size());
    for (int i = 0; i < count; ++i) {
        engine::RectTransform* piece = pieces_[static_cast<size_t>(i)].get();
        if (!piece) continue;
        const float angle = kTau * static_cast<float>(i) / static_cast<float>(std::max(1, count));
        // Fast at first, then slowing: at half time a star has covered 195 of the 260 units.
        const float reach = 260 * (1 - (1 - t) * (1 - t));
        piece->anchoredPosition = {reach * std::cos(angle), reach * std::sin(angle)};
        const float s = 1.2f * (1 - t) + 0.2f;
        piece->transform()->setLocalScale({s, s, 1});
        piece->transform()->setLocalEulerAngles({0, 0, 360 * t});
    }
    const float pop = 1 + 0.12f * std::sin(t * 3.14159f);
    transform()->setLocalScale({pop, pop, 1});
    if (t >= 1) onDisable();
}
