#include "platform/core/frame_pacer.h"

#include <chrono>
#include <thread>

#include "platform/core/time.h"

namespace engine {
namespace {

// A frame that came this close to its due time (or later) already spent its period.
constexpr double kOnTimeFraction = 0.03;

}  // namespace

FramePacer::FramePacer(double framesPerSecond, Clock clock, Sleep sleep)
    : period_(framesPerSecond > 0 ? 1.0 / framesPerSecond : 0),
      clock_(std::move(clock)),
      sleep_(std::move(sleep)) {
    if (!clock_) clock_ = steadyClockSeconds;
    if (!sleep_)
        sleep_ = [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); };
}

void FramePacer::wait() {
    if (period_ <= 0) return;
    const double now = clock_();
    if (!started_ || now >= due_ - kOnTimeFraction * period_) {
        started_ = true;
        due_ = now + period_;
        return;
    }
    sleep_(due_ - now);
    due_ += period_;
}

}  // namespace engine
