// The frame pacer on a fake clock: quick frames are held to the cap on average, slow frames and frames that
// already waited for the display's refresh are never held longer, and no cap never sleeps.
#include "platform/core/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct PacedRun {
    double now = 0;
    double slept = 0;
    std::vector<double> shown;  // when each frame ended its wait

    // Runs `frames` frames of `work` seconds each (work may vary by frame) and returns the mean interval.
    template <class Work>
    double run(double cap, int frames, Work work) {
        engine::FramePacer pacer(
            cap, [this] { return now; },
            [this](double seconds) {
                now += seconds;
                slept += seconds;
            });
        const double start = now;
        for (int i = 0; i < frames; ++i) {
            now += work(i);
            pacer.wait();
            shown.push_back(now);
        }
        return (now - start) / frames;
    }
};

TEST(FramePacer, QuickFramesAreHeldToTheCap) {
    PacedRun r;
    EXPECT_NEAR(r.run(60, 600, [](int i) { return 0.002 + 0.006 * (i % 3); }), 1.0 / 60, 1e-4);
    PacedRun thirty;
    EXPECT_NEAR(thirty.run(30, 300, [](int) { return 0.005; }), 1.0 / 30, 1e-4);
}

TEST(FramePacer, SlowFramesAndRefreshWaitsAreNeverHeldLonger) {
    PacedRun slow;
    EXPECT_NEAR(slow.run(60, 100, [](int) { return 0.025; }), 0.025, 1e-9);
    EXPECT_EQ(slow.slept, 0);
    // Swaps that waited for a refresh a little quicker than the cap: the pacer adds next to nothing.
    PacedRun vsync;
    vsync.run(60, 600, [](int) { return 1.0 / 60.05; });
    EXPECT_LT(vsync.slept, 0.001);
    // A stall does not make the frames after it rush to catch up.
    PacedRun stall;
    stall.run(60, 12, [](int i) { return i == 5 ? 0.5 : 0.004; });
    for (size_t i = 7; i < stall.shown.size(); ++i)
        EXPECT_NEAR(stall.shown[i] - stall.shown[i - 1], 1.0 / 60, 1e-9) << "frame " << i;
}

TEST(FramePacer, NoCapNeverSleeps) {
    PacedRun r;
    EXPECT_NEAR(r.run(0, 100, [](int) { return 0.001; }), 0.001, 1e-12);
    EXPECT_EQ(r.slept, 0);
}

}  // namespace
