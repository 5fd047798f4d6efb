#pragma once
// A clock label that counts down to an end (and then hides itself and calls back) or counts up from a
// start. The menu uses it for the five minutes between free spins. Times are unscaled seconds since the app
// started, so the countdown runs on while the game's speed is 0.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace engine {
class Text;
}

class TimeCounter : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> TxtCounter;  // shows the clock
    std::string TxtLocalizeID;             // set in the scene; not used by the operations
    std::function<void()> callback;        // called when a countdown ends
    float timeActive = 0;        // countdown: its end; count-up: its start (unscaled seconds since start)
    float refreshCounter = 0;    // countdown: the seconds left, as last shown
    std::string stringLocalize;  // caption: "{0}" is replaced by the clock, else the clock is appended
    bool inscrease = false;      // count up instead of down
    float timeStartCounter = 0;  // the timer given to SetTimeCounter

    // Starts a countdown of `timer` seconds (or a count-up from `timer` when `inscrease`), shows the
    // counter's object and writes the label at once.
    void SetTimeCounter(float timer, std::function<void()> callback, bool inscrease);
    // "1 01:01" from a day on, "01:01:01" from an hour, "05:00" from a minute, "00:59" below, "" when
    // negative.
    static std::string GetFormatClockFromSeconds(int64_t intervalToExpire);

    // True while a countdown has not reached its end.
    bool IsCountingDown() const { return !inscrease && timeActive > 0; }

    void onUpdate() override;

  private:
    void WriteLabel(float seconds);
    int64_t shownSeconds_ = -1;  // whole seconds on the label, so an unchanged clock is not re-formatted
    bool counting_ = false;
};
