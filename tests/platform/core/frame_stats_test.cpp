// The run's frame figures: mean, 99th percentile and worst of the frames' wall times.
#include "platform/core/frame_stats.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(FrameStats, MeanPercentileAndWorstOfTheFrames) {
    engine::FrameStats stats;
    EXPECT_EQ(stats.percentileSeconds(0.99), 0);
    for (int i = 0; i < 990; ++i) stats.add(0.010);
    for (int i = 0; i < 9; ++i) stats.add(0.0333);
    stats.add(2.5);  // a stall, beyond the histogram's last step
    stats.add(-1);   // nonsense is ignored
    stats.add(std::numeric_limits<double>::infinity());
    EXPECT_EQ(stats.frames(), 1000u);
    EXPECT_NEAR(stats.meanSeconds(), (990 * 0.010 + 9 * 0.0333 + 2.5) / 1000, 1e-12);
    EXPECT_NEAR(stats.percentileSeconds(0.5), 0.0101, 1e-9) << "to the 0.1 ms step above";
    EXPECT_NEAR(stats.percentileSeconds(0.99), 0.0101, 1e-9);
    EXPECT_NEAR(stats.percentileSeconds(0.995), 0.0334, 1e-9);
    EXPECT_DOUBLE_EQ(stats.percentileSeconds(1.0), 2.5);
    EXPECT_DOUBLE_EQ(stats.worstSeconds(), 2.5);
    EXPECT_DOUBLE_EQ(stats.lastSeconds(), 2.5);
}

}  // namespace
