/*
 * Sweeps the power bar's indicator with a sequence that starts one tween per crossing, and turns a
 * tap into a bonus by where the indicator stood. GetBonusForceByUI relies on PausePowerBar, which
 * stops the motion, measures, and then restarts both pulse and sweep, so the measuring has to stay
 * between the stop and the restart. The zones measured there are kept in members for the
 * comparison that follows.
 */
#include "minigames/tugofwar/canvas_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Game13 {

engine::InstanceRef<CanvasManager> CanvasManager::Instance;

void CanvasManager::onCreate() {
    // A second manager created while one is live does not take its place, which is why onDestroy
    // clears the instance only when it is its own.
    if (!Instance) Instance = this;
}

void CanvasManager::onDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

// ---- The clock
// ---------------------------------------------------------------------------------------------

std::string CanvasManager::TimerText(float timer) {
    // As a time span rounded to the millisecond: the seconds of the minute and the hundredths.
    const long long ms = std::llround(std::abs(static_cast<double>(timer)) * 1000.0);
    char text[8];
    // 65.437 s is 65437 ms and shows "05:43": whole minutes and the sign are dropped, and the last
    // digit is cut off, not rounded. 59.9996 s rounds to 60000 ms first and shows "00:00".
    std::snprintf(text, sizeof text, "%02lld:%02lld", (ms / 1000) % 60, (ms % 1000) / 10);
    return text;
}

void CanvasManager::SetTimerText(float timer) {
    if (TxtTimer) TxtTimer->text = TimerText(timer);
}

// ---- The power bar
// -----------------------------------------------------------------------------------------

void CanvasManager::StartPowerBar() {
    stopSequence(powerBarSequence);  // never two sweeps at once
    powerBarSequence = startSequence(RealStartPowerBar());
}

engine::Sequence CanvasManager::RealStartPowerBar() {
    engine::RectTransform* indicator = RTIndicatorContainer.get();
    if (!indicator || !RTImageBar) co_return;
    const float width = RTImageBar->rect().width;
    indicator->anchoredPosition = {OffsetIndicator, 0};
    const float duration = std::max(Duration, 0.01f);  // a zero duration would spin without waiting
    for (;;) {
        // With a bar 600 wide and an offset of 26, the targets are 574 and then 26, over and over.
        for (const float to : {width - OffsetIndicator, OffsetIndicator}) {
            // The tween's callbacks can run after the indicator is gone, so they go through a
            // checked reference.
            engine::Ref<engine::RectTransform> moved = indicator;
            engine::tween::floatTo(
                indicator, [moved] { return moved ? moved->anchoredPosition.x : 0.0f; },
                [moved](float x) {
                    if (moved) moved->anchoredPosition.x = x;
                },
                to, duration)
                .setEase(engine::Ease::Linear);
            // Waits as long as the tween runs, so the next crossing starts where this one ends.
            co_await engine::WaitSeconds(duration);
        }
    }
}

void CanvasManager::StopIndicator() {
    // Both must end: the tween alone would carry the indicator to the end of its crossing, and the
    // sequence alone would soon start another.
    stopSequence(powerBarSequence);
    powerBarSequence = {};
    if (RTIndicatorContainer) engine::tween::killAll(RTIndicatorContainer.get());
}

void CanvasManager::StopPowerBar() {
    StopIndicator();
}

void CanvasManager::MarkWhereStopped() {
    if (RTFakeIndicator && RTIndicatorContainer)
        RTFakeIndicator->anchoredPosition = RTIndicatorContainer->anchoredPosition;
    engine::Image* marker = ImgFakeIndicator.get();
    if (!marker) return;
    // A fade left from an earlier tap would go on lowering the alpha that is set to full below.
    engine::tween::killAll(marker);
    marker->color.a = 1;
    engine::Ref<engine::Image> faded = marker;
    engine::tween::floatTo(
        marker, [faded] { return faded ? faded->color.a : 0.0f; },
        [faded](float a) {
            if (faded) faded->color.a = a;
        },
        0, TimeFadeFakeIndicator);
}

void CanvasManager::PulseBar() {
    if (!RTImageBar) return;
    engine::Transform* bar = RTImageBar->transform();
    // Quick taps can land mid-pulse; ending the old pulse and returning to scale 1 makes each
    // start from the same size.
    engine::tween::killAll(bar);
    bar->setLocalScale({1, 1, 1});
    const float half = TimeScaleEff / 2;
    engine::tween::scaleTo(bar, ScaleEffFactor, half).setEase(engine::Ease::Linear);
    // The delay makes this half follow the first: with 0.5 s in all, the bar grows to 1.25 for
    // 0.25 s and shrinks back for 0.25 s.
    engine::tween::scaleTo(bar, 1.0f, half).setDelay(half).setEase(engine::Ease::Linear);
}

engine::Rect CanvasManager::PausePowerBar() {
    StopIndicator();
    // Read before StartPowerBar, which sends the indicator back to the left end.
    const engine::Rect stoppedAt = GetWorldRect(RTIndicatorContainer.get());
    // The zones as they stood with it, mid-pulse included: the pulse starts over below.
    greenAtStop_ = GetWorldRect(RTGreenZone.get());
    orangeAtStop_ = GetWorldRect(RTOrangeZone.get());
    MarkWhereStopped();
    PulseBar();
    StartPowerBar();
    return stoppedAt;
}

float CanvasManager::GetBonusForceByUI() {
    const float x = PausePowerBar().center().x;
    // Compared with the saved rectangles and not through IsInZone, because the pulse has been
    // reset by now and the zones may stand elsewhere on screen. Where the zones overlap, green
    // wins by being tested first.
    if (RTGreenZone && WithinX(x, greenAtStop_)) return GreenForceBonus;
    if (RTOrangeZone && WithinX(x, orangeAtStop_)) return OrangeForceBonus;
    return 0;
}

engine::Rect CanvasManager::GetWorldRect(const engine::RectTransform* rect) {
    if (!rect) return {};
    const auto corners = rect->worldCorners();  // bottom-left, top-left, top-right, bottom-right
    // Two opposite corners are enough for an upright rectangle: (100, 50) and (300, 90) give a
    // size of 200 by 40.
    const engine::Vec2 size = corners[2] - corners[0];
    return {corners[0].x, corners[0].y, size.x, size.y};
}

bool CanvasManager::WithinX(float x, const engine::Rect& r) {
    // Ends included, give or take the rounding of points mapped through a scaled bar.
    constexpr float kEdgeTolerance = 1e-3f;
    // For a zone from 100 to 150, 150.0005 is inside and 150.002 is not.
    return x >= r.x - kEdgeTolerance && x <= r.x + r.width + kEdgeTolerance;
}

bool CanvasManager::IsInZone(float x, const engine::RectTransform* zone) {
    // A missing zone has to be ruled out first, as its empty rectangle would still contain x = 0.
    return zone && WithinX(x, GetWorldRect(zone));
}

}  // namespace Game13
