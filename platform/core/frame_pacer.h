#pragma once
// Paces a windowed run's frames to a frame-rate cap: after each frame it sleeps until the next one is due,
// 1/cap after the previous one, on a steady grid so the rate holds on average. A frame that already took
// (nearly) a whole period, because the swap waited for the display's refresh or the frame was slow, starts
// the grid afresh: the pacer never sleeps on top of a refresh wait and never rushes to catch up.
#include <functional>

namespace engine {

class FramePacer {
  public:
    using Clock = std::function<double()>;      // seconds, any origin
    using Sleep = std::function<void(double)>;  // sleeps for the given seconds

    // `framesPerSecond` 0: no cap (never sleeps). Empty clock or sleep: the steady clock and the thread's
    // sleep.
    explicit FramePacer(double framesPerSecond, Clock clock = {}, Sleep sleep = {});

    // Called once a frame, after it was shown.
    void wait();
    double framesPerSecond() const { return period_ > 0 ? 1.0 / period_ : 0; }

  private:
    double period_;
    Clock clock_;
    Sleep sleep_;
    double due_ = 0;  // when the next frame may start
    bool started_ = false;
};

}  // namespace engine
