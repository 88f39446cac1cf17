/*
 * Checks the rules that decide whether a dragged item may land and at which time. The cases build
 * on each other: snapping alone, then permission by kind, lock and editing state, then the full
 * path from a pixel to a time, which takes off the grab offset, snaps and asks for a free place.
 * The search for a free place is replaced by a small function that records what it was asked, so
 * the steps before it can be seen.
 */
#include "workspace/timeline/drop_rules.h"

#include <gtest/gtest.h>

#include "document_builders.h"

namespace kavro {
namespace {

using test::clip;

// Clips at 1000..5000 (v1) and 5000..6000 (v2).
TimelineDocument twoClips() {
    test::DocumentParts parts;
    parts.assets = {test::asset("m1", 100000)};
    // The numbers are the place on the timeline and the length, so "a" ends at 1000 + 4000 = 5000,
    // just where "b" starts on the other track.
    parts.clips = {clip("a", "m1", 1000, 4000, "v1"), clip("b", "m1", 5000, 1000, "v2")};
    return parts.build();
}

// Both ends of the item are tried. In the second case the end lies at 2960 + 2000 = 4960, 40 ms
// from the edge at 5000, so the start moves by 40 to 3000. The playhead at 99999 is out of reach
// wherever the threshold is 100.
TEST(SnapDropTime, PullsTheStartOrTheEndOntoTheNearestEdge) {
    const TimelineDocument document = twoClips();
    const struct {
        const char* what;
        std::int64_t wanted;
        std::int64_t length;
        std::optional<std::string> excluded;
        std::int64_t playhead;
        std::int64_t threshold;
        std::int64_t expected;
    } cases[] = {
        {"start onto an end", 4930, 2000, std::nullopt, 99999, 100, 5000},
        {"end onto a start", 2960, 2000, std::nullopt, 99999, 100, 3000},
        {"100 ms away is taken", 5100, 500, std::nullopt, 99999, 100, 5000},
        {"101 ms away is not", 5101, 500, std::nullopt, 99999, 100, 5101},
        {"0 before an equally near playhead", 50, 200, std::nullopt, 100, 100, 0},
        {"the dragged clip is no edge", 1050, 3000, "a", 99999, 100, 1050},
        {"a try before 0 is skipped", 20, 1000, std::nullopt, 99999, 100, 0},
        {"the huge threshold of 0.01 px/s", 400000, 1000, std::nullopt, 99999, magnetismThresholdMs(0.01),
         99999},
    };
    // With "a" excluded, 1050 stays as it is, although the start of "a" at 1000 is only 50 ms
    // away. In the last case the threshold reaches everything, and the nearest edge is the
    // playhead: 99999 is 300001 ms from the wanted start.
    for (const auto& c : cases) {
        EXPECT_EQ(snapDropTime(document, c.wanted, c.length, c.excluded, c.playhead, c.threshold), c.expected)
            << c.what;
    }
    // The threshold is 10 px turned into time: 10 px at 100 px/s are 100 ms, at 0.01 px/s 1000 s.
    EXPECT_EQ(magnetismThresholdMs(100), 100);
    EXPECT_EQ(magnetismThresholdMs(0.01), 1'000'000);
}

// The first argument says whether editing is allowed, and false refuses even a fitting track. The
// second argument of the zone check is true for the audio zone.
TEST(CanDrop, KindsGoToTheirTracksAndNothingToALockedOne) {
    const TimelineTrack video{"v1", "V1", TrackKind::video};
    const TimelineTrack audio{"a1", "A1", TrackKind::audio};
    TimelineTrack locked = video;
    locked.locked = true;
    TimelineDragItem item;
    for (ClipKind kind : {ClipKind::video, ClipKind::image, ClipKind::text}) {
        item.kind = kind;
        EXPECT_TRUE(canDropOnTrackLane(true, video, item));
        EXPECT_FALSE(canDropOnTrackLane(true, audio, item));
        EXPECT_FALSE(canDropOnTrackLane(true, locked, item));
        EXPECT_FALSE(canDropOnTrackLane(false, video, item));
        EXPECT_TRUE(canDropOnNewTrackZone(true, false, item));
        EXPECT_FALSE(canDropOnNewTrackZone(true, true, item));
    }
    item.kind = ClipKind::audio;
    EXPECT_TRUE(canDropOnTrackLane(true, audio, item));
    EXPECT_FALSE(canDropOnTrackLane(true, video, item));
    EXPECT_TRUE(canDropOnNewTrackZone(true, true, item));
    EXPECT_FALSE(canDropOnNewTrackZone(false, true, item));
}

TEST(LaneDropTime, SubtractsTheGrabOffsetSnapsAndAsksForAFreePlace) {
    const TimelineDocument document = twoClips();
    std::vector<std::int64_t> asked;
    LaneDropContext context{document,
                            "v1",
                            100,
                            false,
                            0,
                            [&asked](const TimelineDocument&, std::string_view, std::int64_t wanted,
                                     std::int64_t, std::optional<std::string_view> excluded) {
                                asked.push_back(wanted);
                                // The added 1 shows in the result that the dragged clip was passed
                                // as excluded and that the answer of this function is the one
                                // returned.
                                return wanted + (excluded ? 1 : 0);
                            }};
    TimelineDragItem item = dragItemForClip(document.clips()[1], 1500);
    EXPECT_EQ(laneDropTimeMs(context, item, 400), 2501);  // 4000 ms - 1500 ms, the dragged clip excluded
    // 100 px are 1000 ms, less 1500 gives -500. That is raised to 0 before the search is asked,
    // and the search adds its 1.
    EXPECT_EQ(laneDropTimeMs(context, item, 100), 1);     // never before 0
    context.magnetism = true;
    item.grabOffsetMs = 0;
    EXPECT_EQ(laneDropTimeMs(context, item, 495), 5001);  // 4950 ms pulled onto the end of "a" at 5000
    // These are the times after the offset, the limit at 0 and the snapping, so the search comes
    // last.
    EXPECT_EQ(asked, (std::vector<std::int64_t>{2500, 0, 5000}));
    EXPECT_EQ(newTrackDropTimeMs(item, 50, 100), 500);
    // 500 ms less 800 would lie before the start of the timeline, so the result is 0.
    item.grabOffsetMs = 800;
    EXPECT_EQ(newTrackDropTimeMs(item, 50, 100), 0);
}

TEST(DragItems, CarryLengthsAndLabels) {
    const TimelineDragItem image = dragItemForAsset(test::asset("p", 0, ClipKind::image));
    // A still image has no length of its own, so a source length of 0 becomes 5000 ms; the other
    // asset keeps its 7000.
    EXPECT_EQ(image.lengthMs, 5000);
    EXPECT_FALSE(image.clipId);
    EXPECT_EQ(dragItemForAsset(test::asset("m", 7000)).lengthMs, 7000);
    const TimelineDragItem text = dragItemForClip(test::textClip("t", 0, 2000, "Bonjour"));
    EXPECT_EQ(text.label, "Bonjour");
    EXPECT_EQ(text.lengthMs, 2000);
    // A text clip comes from no asset, so its item has no asset id and takes its label from the
    // text.
    EXPECT_FALSE(text.assetId);
}

}  // namespace
}  // namespace kavro
