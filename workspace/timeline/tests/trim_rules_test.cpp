#include "workspace/timeline/trim_rules.h"

#include <gtest/gtest.h>

#include "document_builders.h"

namespace kavro {
namespace {

TEST(SnapDragToFrames, RoundsToTheThirtyFramesGrid) {
    const struct {
        double px;
        double pps;
        std::int64_t ms;
    } cases[] = {
        {5, 100, 67}, {10, 100, 100}, {1, 100, 0}, {-5, 100, -67}, {100, 100, 1000}, {1.5, 1, 1500},
    };
    for (const auto& c : cases) EXPECT_EQ(snapDragToFrames(c.px, c.pps), c.ms) << c.px << " px at " << c.pps;
}

struct TrimCase {
    const char* what;
    TimelineClip clip;
    TrimEdge edge;
    std::int64_t delta;
    std::int64_t limit;
    std::int64_t at, start, end;
};

TimelineClip videoClip(std::int64_t at, std::int64_t start, std::int64_t end) {
    TimelineClip c = test::clip("c", "m", at, end - start);
    c.startMs = start;
    c.endMs = end;
    return c;
}

TEST(FinishTrimDrag, StopsAtTheSourceTimeZeroAndTheShortestLength) {
    const TrimCase cases[] = {
        {"end past the media", videoClip(0, 0, 1000), TrimEdge::end, 1000, 1500, 0, 0, 1500},
        {"end far left", videoClip(0, 0, 1000), TrimEdge::end, -5000, 1500, 0, 0, 34},
        {"end of a 20 ms clip", videoClip(0, 0, 20), TrimEdge::end, -5000, 1500, 0, 0, 20},
        {"start far left", videoClip(200, 1000, 3000), TrimEdge::start, -5000, 5000, 0, 800, 3000},
        {"start far right", videoClip(200, 1000, 3000), TrimEdge::start, 5000, 5000, 2166, 2966, 3000},
        {"text start right", test::textClip("t", 1000, 5000), TrimEdge::start, 2000, 0, 3000, 0, 3000},
        {"text start left of 0", test::textClip("t", 1000, 5000), TrimEdge::start, -3000, 0, 0, 0, 6000},
    };
    for (const auto& c : cases) {
        const TimelineClip trimmed = finishTrimDrag(c.clip, c.edge, c.delta, c.limit);
        EXPECT_EQ(trimmed.atMs, c.at) << c.what;
        EXPECT_EQ(trimmed.startMs, c.start) << c.what;
        EXPECT_EQ(trimmed.endMs, c.end) << c.what;
        if (c.edge == TrimEdge::start) {
            EXPECT_EQ(clipTimelineEnd(trimmed), clipTimelineEnd(c.clip)) << c.what;
        }
    }
}

TEST(FinishTrimDrag, ShrinksTheFadesToTheNewLength) {
    TimelineClip clip = videoClip(0, 0, 4000);
    clip.fadeInMs = 800;
    clip.fadeOutMs = 800;
    const TimelineClip trimmed = finishTrimDrag(clip, TrimEdge::end, -3000, 4000);
    EXPECT_EQ(trimmed.fadeInMs, 800);
    EXPECT_EQ(trimmed.fadeOutMs, 200);
    clip.fadeInMs = 3000;
    const TimelineClip shorter = finishTrimDrag(clip, TrimEdge::end, -3500, 4000);
    EXPECT_EQ(shorter.fadeInMs, 500);
    EXPECT_EQ(shorter.fadeOutMs, 0);
}

TEST(TrimSourceEndLimit, TextClipsReachTheTimeLimitOthersTheirMedia) {
    EXPECT_EQ(trimSourceEndLimit(test::textClip("t", 1000, 5000), 0), 216'000'000 - 1000);
    EXPECT_EQ(trimSourceEndLimit(videoClip(0, 0, 1000), 1500), 1500);
}

}  // namespace
}  // namespace kavro
