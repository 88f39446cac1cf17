/*
 * Checks the estimate with made-up times passed straight to sample, so those results do not depend
 * on the clock. One test at the end uses the real stopwatch and timer through update, and
 * therefore compares only bounds and equal readings.
 */
#include "shell/progress/export_time_tracker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "platform/testing/test_application.h"

namespace kavro {
namespace {

struct Sample {
    qint64 elapsedMs;
    double progress;
    std::optional<double> estimateMs;  // expected after the sample
};

struct SampleRun {
    const char* name;
    std::vector<Sample> samples;
};

TEST(ExportTimeTracker, EstimatesFromTheExamples) {
    // Each run starts from an empty tracker and its samples build on each other. In "going back
    // drops it" the last sample gives 6000 / 0.1 = 60000 with no smoothing, because the estimate
    // was dropped. In "progress is clamped" 1.7 becomes 1.0, which is too high for an estimate,
    // and -1.0 becomes 0.0, a step back.
    const SampleRun runs[] = {
        {"before three seconds: none, and no advance means none later",
         {{2999, 0.5, std::nullopt}, {5000, 0.5, std::nullopt}}},
        {"at three seconds", {{3000, 0.5, 6000.0}}},
        {"smoothed next sample", {{3000, 0.5, 6000.0}, {4000, 0.6, 0.75 * 6000 + 0.25 * (4000 / 0.6)}}},
        {"0.95 and above leave the estimate",
         {{3000, 0.5, 6000.0}, {4000, 0.95, 6000.0}, {4500, 0.99, 6000.0}}},
        {"below 0.005 gives none", {{4000, 0.004, std::nullopt}}},
        {"going back drops it", {{3000, 0.5, 6000.0}, {4000, 0.0, std::nullopt}, {6000, 0.1, 60000.0}}},
        {"progress is clamped", {{3000, 1.7, std::nullopt}, {3500, -1.0, std::nullopt}}},
    };
    for (const auto& run : runs) {
        ExportTimeTracker tracker;
        for (const auto& sample : run.samples) {
            tracker.sample(sample.elapsedMs * 1000, sample.progress);
            // ASSERT, because the estimate is dereferenced next and must be there when a value is
            // expected.
            ASSERT_EQ(tracker.estimatedTotalMs().has_value(), sample.estimateMs.has_value())
                << run.name << " at " << sample.elapsedMs;
            if (sample.estimateMs) {
                EXPECT_NEAR(*tracker.estimatedTotalMs(), *sample.estimateMs, 1e-6) << run.name;
            }
        }
    }
}

TEST(ExportTimeTracker, SubMillisecondsAreDroppedBeforeDividing) {
    ExportTimeTracker tracker;
    // Dividing the full 3000.999 ms by 0.5 would give 6001.998 instead; the elapsed time itself
    // keeps its microseconds.
    tracker.sample(3'000'999, 0.5);
    EXPECT_DOUBLE_EQ(*tracker.estimatedTotalMs(), 6000.0);
    EXPECT_EQ(tracker.elapsedUs(), 3'000'999);
}

TEST(ExportTimeTracker, AdvanceAndRetreatMoveTheLastAdvance) {
    ExportTimeTracker tracker;
    tracker.sample(1'000'000, 0.2);
    tracker.sample(2'000'000, 0.2);
    EXPECT_EQ(tracker.lastAdvanceAtUs(), 1'000'000) << "unchanged progress keeps it";
    EXPECT_EQ(tracker.elapsedUs(), 2'000'000);
    tracker.sample(2'500'000, 0.1);
    // A step back also counts as movement and sets the time, here from 1 s to 2.5 s.
    EXPECT_EQ(tracker.lastAdvanceAtUs(), 2'500'000);
    EXPECT_DOUBLE_EQ(tracker.lastProgress(), 0.1);
}

TEST(ExportTimeTracker, RunStartsTicksAndStops) {
    // The ticker is a QTimer, which needs a Qt application to work with.
    testing::ensureTestApplication<QCoreApplication>();
    ExportTimeTracker tracker;
    // Leaves an estimate of 5000 / 0.5 = 10000 ms for the new run to clear.
    tracker.sample(5'000'000, 0.5);
    tracker.update(true, 0.0);
    EXPECT_TRUE(tracker.isTicking());
    EXPECT_FALSE(tracker.estimatedTotalMs()) << "a new run starts empty";
    // The stopwatch starts from zero, so the 5 s sampled before are gone.
    EXPECT_LT(tracker.elapsedUs(), 1'000'000);

    tracker.update(true, 0.3);
    EXPECT_DOUBLE_EQ(tracker.lastProgress(), 0.3) << "every input change takes a sample";
    tracker.update(false, 0.3);
    EXPECT_FALSE(tracker.isTicking());
    // The reading taken at the stop; the second update without a run must give the very same one.
    const qint64 stoppedAt = tracker.elapsedUs();
    tracker.update(false, 0.3);
    EXPECT_EQ(tracker.elapsedUs(), stoppedAt) << "the stopwatch stays stopped";

    tracker.update(true, 0.0);
    EXPECT_TRUE(tracker.isTicking());
    tracker.dispose();
    EXPECT_FALSE(tracker.isTicking());
}

}  // namespace
}  // namespace kavro
