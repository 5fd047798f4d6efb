/*
 * Adds frame times to running totals and a histogram, then answers percentile queries by walking
 * that histogram from the fastest step up.
 */
#include "platform/core/frame_stats.h"

#include <algorithm>
#include <cmath>

namespace engine {

void FrameStats::add(double seconds) {
    if (!(seconds >= 0) || !std::isfinite(seconds)) return;
    ++frames_;
    total_ += seconds;
    last_ = seconds;
    worst_ = std::max(worst_, seconds);
    // Capped while still a double, so a huge time cannot overflow the cast: 0.01665 s lands in
    // step 166, 3 s in step 10000.
    const auto step = std::min<double>(kSteps, std::floor(seconds / kStepSeconds));
    ++histogram_[static_cast<size_t>(step)];
}

double FrameStats::percentileSeconds(double fraction) const {
    if (frames_ == 0) return 0;
    // Rounded up to whole frames: 0.5 of 5 frames asks for 3.
    const auto wanted = static_cast<uint64_t>(std::ceil(std::clamp(fraction, 0.0, 1.0) * frames_));
    uint64_t seen = 0;
    for (int step = 0; step <= kSteps; ++step) {
        seen += histogram_[static_cast<size_t>(step)];
        // The upper edge of the step, never past the worst frame seen.
        if (seen >= std::max<uint64_t>(wanted, 1))
            return step == kSteps ? worst_ : std::min(worst_, (step + 1) * kStepSeconds);
    }
    return worst_;
}

}  // namespace engine
