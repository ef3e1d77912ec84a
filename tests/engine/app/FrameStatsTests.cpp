/*
 * Feeds known frame times, in seconds, to the statistics and checks the results, including zeros
 * when no frame was added.
 */
#include "engine/app/FrameStats.h"

#include <gtest/gtest.h>

using engine::FrameStats;

TEST(FrameStatsTest, MeanPercentileAndWorstOfTheFrames)
{
    FrameStats none;
    EXPECT_EQ(none.Mean(), 0.0);
    EXPECT_EQ(none.Percentile(0.99), 0.0);
    EXPECT_EQ(none.Worst(), 0.0);

    // 100 frames of 1 ms, 2 ms, ..., 100 ms, added out of order.
    FrameStats stats;
    for (int i = 0; i < 100; ++i)
    {
        // For example, i = 3 gives 111 % 100 + 1 = 12, so 12 ms.
        stats.Add(((i * 37) % 100 + 1) / 1000.0); // 37 is prime to 100: each value once
    }
    ASSERT_EQ(stats.Count(), 100u);
    struct Case
    {
        double fraction;
        double expected;
    };
    // Percentiles are values that were really added: 0.99 picks the 99th of 100, and 0.0 the
    // smallest.
    for (const Case& c : {Case{0.99, 0.099}, Case{0.5, 0.050}, Case{1.0, 0.100}, Case{0.0, 0.001}})
    {
        EXPECT_NEAR(stats.Percentile(c.fraction), c.expected, 1e-12) << c.fraction;
    }
    // The values 1 to 100 sum to 5050, so the mean is 50.5 ms.
    EXPECT_NEAR(stats.Mean(), 0.0505, 1e-12);
    EXPECT_NEAR(stats.Worst(), 0.100, 1e-12);
    EXPECT_EQ(stats.Summary(), "frame stats: 100 frames, mean 50.500 ms, p99 99.000 ms, worst 100.000 ms");
}
