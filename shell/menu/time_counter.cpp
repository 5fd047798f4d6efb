/*
 * Drives a clock label from real time. SetTimeCounter fixes an end or a start moment, and onUpdate
 * derives the value from the current time on each frame, so no frame error adds up. A countdown
 * ends once and then stays idle until it is set again; a count-up has no end and does not call
 * back.
 */
#include "shell/menu/time_counter.h"

#include <cmath>

#include "platform/core/format.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "shell/interface/widgets.h"

namespace {

float Now() {
    return engine::Time::realtimeSinceStartup();
}

std::string D2(int64_t v) {
    return engine::text::D(v, 2);
}

}  // namespace

void TimeCounter::SetTimeCounter(float timer, std::function<void()> callbackAction, bool inscreaseValue) {
    inscrease = inscreaseValue;
    timeStartCounter = timer;
    callback = std::move(callbackAction);
    const float now = Now();
    if (!inscrease) {
        timeActive = now + timer;
        // A starting value above any time left, so the first update takes over: set at 100 s for
        // 300 s, it holds 400 and then drops to about 299.9.
        refreshCounter = timeActive;
    } else {
        timeActive = now;
    }
    counting_ = true;
    gameObject()->setActive(true);
    shownSeconds_ = -1;
    WriteLabel(timer);
}

void TimeCounter::onUpdate() {
    if (!counting_) return;
    const float now = Now();
    if (inscrease) {
        // Started at 100 s with a timer of 30, it shows 42 at 112 s.
        refreshCounter = now - timeActive + timeStartCounter;
        WriteLabel(refreshCounter);
        return;
    }
    if (timeActive <= 0) return;
    const float left = timeActive - now;
    if (refreshCounter > left) {
        refreshCounter = left;
        if (left <= 0) {
            // The state is cleared and the object hidden before the callback, which therefore
            // finds IsCountingDown() false.
            timeActive = 0;
            refreshCounter = 0;
            counting_ = false;
            gameObject()->setActive(false);
            if (callback) callback();
        }
    }
    WriteLabel(refreshCounter);
}

void TimeCounter::WriteLabel(float seconds) {
    const auto whole = static_cast<int64_t>(std::trunc(seconds));
    if (whole == shownSeconds_) return;
    shownSeconds_ = whole;
    const std::string clock = GetFormatClockFromSeconds(whole);
    std::string caption = stringLocalize;
    if (const auto at = caption.find("{0}"); at != std::string::npos)
        caption.replace(at, 3, clock);
    else
        caption += clock;
    ui::SetText(TxtCounter, caption);
}

std::string TimeCounter::GetFormatClockFromSeconds(int64_t t) {
    if (t >= 86400) {
        // 90061 s is 1 day and 3661 s, shown as "1 01:01"; the last second is dropped.
        const int64_t days = t / 86400, r = t % 86400;
        return std::to_string(days) + " " + D2(r / 3600) + ":" + D2(r % 3600 / 60);
    }
    const int64_t r = t % 86400;
    if (r >= 3600) return D2(r / 3600) + ":" + D2(r % 3600 / 60) + ":" + D2(r % 60);
    const int64_t inHour = r % 3600;
    if (inHour >= 60) return D2(inHour / 60) + ":" + D2(inHour % 60);
    if (inHour < 0) return "";
    return "00:" + D2(inHour);
}
