/*
 * Checks the engine's two duration calls through the shipped library: one gives the latest end on
 * a multitrack timeline, the other the total length of the clips. A table runs each set of clips
 * through both and holds the two expected results side by side, while separate tests cover counts
 * and null pointers. The helpers split the clips into the parallel arrays that the C calls take. A
 * refusal shows as -1, an empty timeline as 0.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/tests/engine_exports.h"

namespace kavro::engine::testing {
namespace {

// Sixty hours in milliseconds: 60 * 3600 * 1000. The limit itself is accepted, one more is
// refused.
constexpr int64_t limit = 216'000'000;
constexpr int64_t huge = std::numeric_limits<int64_t>::max();

struct Clip {
    int64_t start;
    int64_t in;
    int64_t out;
};

struct SumCase {
    const char* name;
    std::vector<Clip> clips;
    int64_t multitrack;
    int64_t singleTrack;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of SumCase.
void PrintTo(const SumCase& c, std::ostream* out) { *out << c.name; }

// The count is passed apart from the clips so that a test can send one that does not match them.
int64_t multitrackOf(const std::vector<Clip>& clips, int32_t count) {
    std::vector<int64_t> starts, ins, outs;
    for (const Clip& clip : clips) {
        starts.push_back(clip.start);
        ins.push_back(clip.in);
        outs.push_back(clip.out);
    }
    return shippedEngine().multitrackDuration(starts.data(), ins.data(), outs.data(), count);
}

int64_t singleTrackOf(const std::vector<Clip>& clips, int32_t count) {
    std::vector<int64_t> ins, outs;
    for (const Clip& clip : clips) {
        ins.push_back(clip.in);
        outs.push_back(clip.out);
    }
    return shippedEngine().timelineDuration(ins.data(), outs.data(), count);
}

std::vector<Clip> evenClips(int count) {
    std::vector<Clip> clips;
    for (int i = 0; i < count; ++i) clips.push_back({i * int64_t{1000}, 0, 1000});
    return clips;
}

class DurationSums : public ::testing::TestWithParam<SumCase> {};

TEST_P(DurationSums, GiveTheLatestEndAndTheSumOrRefuse) {
    const SumCase& c = GetParam();
    const auto count = static_cast<int32_t>(c.clips.size());
    EXPECT_EQ(multitrackOf(c.clips, count), c.multitrack);
    EXPECT_EQ(singleTrackOf(c.clips, count), c.singleTrack);
}

// A clip ends at start + (out - in). In the first case 0 + 1000 = 1000 beats 500 + 100 = 600, and
// the sum is 1000 + 100 = 1100.
INSTANTIATE_TEST_SUITE_P(
    Engine, DurationSums,
    ::testing::Values(
        SumCase{"LatestEndWinsNotLastEntry", {{0, 0, 1000}, {500, 0, 100}}, 1000, 1100},
        SumCase{"SourceOffsetsDoNotMove", {{2000, 5000, 6500}}, 3500, 1500},
        SumCase{"EmptySpan", {{0, 1000, 1000}}, -1, -1}, SumCase{"ReversedSpan", {{0, 1000, 999}}, -1, -1},
        SumCase{"NegativeIn", {{0, -1, 1000}}, -1, -1},
        SumCase{"NegativeStartOnlyMattersToMultitrack", {{-1, 0, 1000}}, -1, 1000},
        SumCase{"OutAtSixtyHours", {{0, 0, limit}}, limit, limit},
        SumCase{"OutBeyondSixtyHours", {{0, 0, limit + 1}}, -1, -1},
        SumCase{"EndOneMillisecondTooLate", {{1, 0, limit}}, -1, limit},
        SumCase{"StartFarBeyondTheLimit", {{huge, 0, 1}}, -1, 1},
        SumCase{"ExtremeValuesDoNotOverflow", {{0, std::numeric_limits<int64_t>::min(), huge}}, -1, -1},
        SumCase{"SumExactlySixtyHours", {{0, 0, limit / 2}, {0, 0, limit / 2}}, limit / 2, limit},
        SumCase{"SumOneMillisecondTooLong", {{0, 0, limit / 2}, {0, 0, limit / 2}, {0, 0, 1}}, limit / 2, -1},
        SumCase{"AnInvalidEntryAfterValidOnes", {{0, 0, 1000}, {0, 0, 2000}, {0, 10, 5}}, -1, -1},
        SumCase{"FiveHundredClips", evenClips(500), 500'000, 500'000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DurationSumCounts, ZeroCountIgnoresNullPointers) {
    EXPECT_EQ(shippedEngine().multitrackDuration(nullptr, nullptr, nullptr, 0), 0);
    EXPECT_EQ(shippedEngine().timelineDuration(nullptr, nullptr, 0), 0);
}

TEST(DurationSumCounts, CountsBeyondTheLimitOrNegativeAreRefused) {
    // The arrays really hold 501 clips, and their 501,000 ms stay far below the time limit, so
    // only the count can cause the refusal.
    const auto clips = evenClips(501);
    for (const int32_t count : {501, -1, std::numeric_limits<int32_t>::min()}) {
        EXPECT_EQ(multitrackOf(clips, count), -1) << count;
        EXPECT_EQ(singleTrackOf(clips, count), -1) << count;
    }
}

TEST(DurationSumCounts, CountsShorterThanTheArraysReadOnlyThatMany) {
    // The second clip has an empty span, which would turn the result into -1 if it were read.
    const std::vector<Clip> clips = {{0, 0, 1000}, {0, 0, 0}};
    EXPECT_EQ(multitrackOf(clips, 1), 1000);
    EXPECT_EQ(singleTrackOf(clips, 1), 1000);
}

TEST(DurationSumCounts, AnyNullArrayIsRefusedWhenThereAreEntries) {
    const int64_t value[] = {0};
    const int64_t out[] = {1000};
    const auto& engine = shippedEngine();
    EXPECT_EQ(engine.multitrackDuration(nullptr, value, out, 1), -1);
    EXPECT_EQ(engine.multitrackDuration(value, nullptr, out, 1), -1);
    EXPECT_EQ(engine.multitrackDuration(value, value, nullptr, 1), -1);
    // The same values without a null give 1000, so the null alone accounts for each -1 above.
    EXPECT_EQ(engine.multitrackDuration(value, value, out, 1), 1000);
    EXPECT_EQ(engine.timelineDuration(nullptr, out, 1), -1);
    EXPECT_EQ(engine.timelineDuration(value, nullptr, 1), -1);
    EXPECT_EQ(engine.timelineDuration(value, out, 1), 1000);
}

}  // namespace
}  // namespace kavro::engine::testing
