#pragma once
// What the frames of a run really cost: the wall time between the starts of successive frames (in a window
// that includes drawing, the swap and the pacing wait; headless it is the frame's own cost). Kept as a sum,
// a worst case and a histogram of 0.1 ms steps, so a run of any length needs the same small memory.
#include <array>
#include <cstdint>

namespace engine {

class FrameStats {
  public:
    // One frame's wall time in seconds (negative or not finite: ignored).
    void add(double seconds);

    uint64_t frames() const { return frames_; }
    double totalSeconds() const { return total_; }
    double lastSeconds() const { return last_; }
    double meanSeconds() const { return frames_ ? total_ / static_cast<double>(frames_) : 0; }
    double worstSeconds() const { return worst_; }
    // The frame time that `fraction` (0..1) of the frames stay at or under, to 0.1 ms (1 s and more in one
    // step).
    double percentileSeconds(double fraction) const;

  private:
    static constexpr double kStepSeconds = 0.0001;
    static constexpr int kSteps = 10000;  // up to 1 s; slower frames share the last step
    std::array<uint32_t, kSteps + 1> histogram_{};
    uint64_t frames_ = 0;
    double total_ = 0;
    double last_ = 0;
    double worst_ = 0;
};

}  // namespace engine
