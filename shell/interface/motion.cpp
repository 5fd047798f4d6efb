/*
 * Animates small interface parts: a tap hint, falling confetti, a counted reward and an ease-in.
 * Each component resets its own clock when enabled and advances it in real time, so a stopped game
 * clock does not hold it. Scales and positions are worked out from that clock rather than added up
 * frame by frame, so a slow frame skips ahead without drift.
 */
#include "shell/interface/motion.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace {

constexpr float kTau = 6.2831853f;

// Overshoots a little, then settles at 1: things that pop into place.
float EaseOutBack(float t) {
    // The curve starts at 0, peaks near 1.10 at about t = 0.58 and ends at 1. The clamp makes a
    // late frame land exactly on 1.
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float c = 1.7f;
    const float u = t - 1;
    return 1 + (c + 1) * u * u * u + c * u * u;
}

float Dt() {
    return engine::Time::unscaledDeltaTime();
}

}  // namespace

void TapToPlayCall::onEnable() {
    time_ = 0;
    if (Hand) handRest_ = Hand->anchoredPosition;
}

void TapToPlayCall::onLateUpdate() {
    time_ += Dt();
    // The caption leads: the pill and the hand copy its active state, and are switched only when
    // theirs differs.
    const bool shown = Caption && Caption->activeSelf();
    for (engine::RectTransform* part : {Pill.get(), Hand.get()})
        if (part && part->gameObject()->activeSelf() != shown) part->gameObject()->setActive(shown);
    if (!shown) return;
    const float beat = std::sin(time_ * PulsesPerSecond * kTau);
    const float grow = 1 + 0.06f * beat;
    if (Pill) Pill->transform()->setLocalScale({grow, grow, 1});
    if (Caption) Caption->transform()->setLocalScale({grow, grow, 1});
    if (Hand) {
        // Down toward the pill and back, pressing in (smaller) at the bottom of each tap.
        const float press = std::max(0.0f, beat);
        Hand->anchoredPosition = handRest_ + engine::Vec2(0, 40 * press);
        const float s = 1 - 0.1f * press;
        Hand->transform()->setLocalScale({s, s, 1});
    }
}

// Pieces are made inactive and only onEnable switches them on, so Build must run before the enable
// that is to show them. A second call adds more pieces.
void Confetti::Build(int count, const std::vector<engine::Color>& colours) {
    std::uniform_real_distribution<float> unit(0, 1);
    for (int i = 0; i < count; ++i) {
        const engine::Vec2 size{18 + 14 * unit(random_), 28 + 16 * unit(random_)};
        engine::RectTransform* rect = engine::createRect("Piece", transform(), {0.5f, 1}, {0, 0}, size);
        auto* image = rect->gameObject()->addComponent<engine::Image>();
        image->color = colours.empty() ? engine::Color::white() : colours[i % colours.size()];
        image->raycastTarget = false;
        Piece piece;
        piece.rect = rect;
        piece.start = {(unit(random_) - 0.5f) * 1100, 80 + 500 * unit(random_)};
        piece.velocity = {(unit(random_) - 0.5f) * 160, -(420 + 380 * unit(random_))};
        piece.spin = (unit(random_) - 0.5f) * 720;
        piece.sway = 30 + 50 * unit(random_);
        piece.phase = unit(random_) * kTau;
        pieces_.push_back(piece);
        rect->gameObject()->setActive(false);
    }
}

void Confetti::onEnable() {
    time_ = 0;
    for (Piece& p : pieces_)
        if (p.rect) p.rect->gameObject()->setActive(true);
}

void Confetti::onUpdate() {
    if (time_ > Seconds) return;
    time_ += Dt();
    // The first frame past Seconds hides the pieces; later frames leave at the check above.
    const bool over = time_ > Seconds;
    for (Piece& p : pieces_) {
        if (!p.rect) continue;
        if (over) {
            p.rect->gameObject()->setActive(false);
            continue;
        }
        const float t = time_;
        p.rect->anchoredPosition =
            p.start + p.velocity * t + engine::Vec2(p.sway * std::sin(t * 5 + p.phase), 0);
        // Paper flutters: it turns, and its width swings as it tumbles.
        p.rect->transform()->setLocalEulerAngles({0, 0, p.spin * t});
        p.rect->transform()->setLocalScale({std::cos(t * 7 + p.phase), 1, 1});
    }
}

void CountUp::onEnable() {
    time_ = -1;
    if (!Label) return;
    target_ = Label->text;
    value_ = 0;
    if (target_.size() < 2 || target_[0] != '+') return;
    try {
        // Reads the leading digits only. Text without a number, or one too large for the type,
        // throws and leaves the clock at -1, which onUpdate treats as idle.
        value_ = std::stoll(target_.substr(1));
    } catch (...) {
        return;  // not a "+N" label: left as it is
    }
    time_ = 0;
    if (value_ <= 1) return;  // nothing to count: it only pops
    if (!ticker_) {
        engine::RectTransform* rect = engine::createStretchedRect("Ticker", Label->transform());
        ticker_ = rect->gameObject()->addComponent<engine::Text>("", Label->fontSize);
    }
    ticker_->fontSize = Label->fontSize;
    ticker_->alignment = Label->alignment;
    // Copied before the label's alpha goes to 0, or the ticker would be invisible too. The label
    // keeps its final text meanwhile, which lets onUpdate notice a new one.
    ticker_->color = Label->color;
    ticker_->text = "+0";
    ticker_->gameObject()->setActive(true);
    alpha_ = Label->color.a;
    Label->color.a = 0;
}

void CountUp::onDisable() {
    Stop();
}

void CountUp::Stop() {
    // alpha_ belongs to a running count only; restoring it at other times would put an old value
    // on the label.
    if (time_ >= 0 && value_ > 1 && Label) Label->color.a = alpha_;
    if (ticker_) ticker_->gameObject()->setActive(false);
    if (Label) Label->transform()->setLocalScale({1, 1, 1});
    time_ = -1;
}

void CountUp::onUpdate() {
    if (time_ < 0 || !Label) return;
    if (Label->text != target_) {  // someone else has written it: theirs shows at once
        Stop();
        return;
    }
    time_ += Dt();
    const float t = std::clamp(time_ / Seconds, 0.0f, 1.0f);
    if (value_ > 1 && ticker_) {
        // Fast first, then slowing: at half time this is 0.75, so "+100" shows "+75".
        const double eased = 1 - (1 - t) * (1 - t);
        ticker_->text = "+" + std::to_string(std::llround(static_cast<double>(value_) * eased));
    }
    const float pop = value_ > 1 ? 1 + 0.15f * std::sin(t * 3.14159f) : EaseOutBack(t);
    Label->transform()->setLocalScale({pop, pop, 1});
    if (t >= 1) Stop();
}

void EaseIn::onEnable() {
    time_ = -Delay;
    transform()->setLocalScale({0.85f, 0.85f, 1});
}

void EaseIn::onUpdate() {
    if (time_ > Seconds) return;
    time_ += Dt();
    // Holds 0.85 through the delay, then overshoots to about 1.015 and settles at 1.
    const float s = time_ <= 0 ? 0.85f : 0.85f + 0.15f * EaseOutBack(time_ / Seconds);
    transform()->setLocalScale({s, s, 1});
}
