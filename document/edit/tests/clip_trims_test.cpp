/*
 * Tests the edits that change which part of the source a clip plays: slipping the window, trimming
 * with and without moving later clips, and rolling a cut between two clips. Slip, ripple and roll
 * refuse a change that does not fit, while the plain trim stops at the nearest limit, and the
 * expected values follow that split. Small document fixtures and a table of edge cases place the
 * inputs right at those limits.
 */
#include "document/edit/clip_trims.h"

#include <gtest/gtest.h>

#include "document/edit/tests/edit_test_support.h"

namespace kavro {
namespace {

using test::clip;

// The source window of b starts at 1000, which leaves media on both sides for trims in either
// direction. The space between b and c and the clip on v2 show what moves and what does not.
test::DocumentParts rowParts() {
    test::DocumentParts parts = test::emptyParts();
    parts.clips = {clip("a", "m1", 0, 3000), clip("b", "m1", 3000, 3000), clip("c", "m1", 7000, 1000),
                   clip("other", "m1", 5000, 1000, "v2")};
    parts.clips[1].startMs = 1000;
    parts.clips[1].endMs = 4000;
    return parts;
}

// The clip is 4000 ms long and the media 10000, so 6000 is the last start that fits. Only the
// source window moves, and the place on the timeline stays.
TEST(SlipClip, MovesTheSourceWindowWithinTheMedia) {
    test::DocumentParts parts = test::emptyParts();
    parts.clips = {clip("v", "m1", 2000, 4000)};
    const TimelineDocument document = parts.build();
    const TimelineClip slipped = slipClip(document, "v", 6000).clips()[0];
    EXPECT_EQ(slipped.startMs, 6000);
    EXPECT_EQ(slipped.endMs, 10000);
    EXPECT_EQ(slipped.atMs, 2000);
    EXPECT_EQ(test::refusalOf([&] { return slipClip(document, "v", 6001); }),
              "Poignées source insuffisantes.");
    EXPECT_EQ(test::refusalOf([&] { return slipClip(document, "v", -1); }), "Poignées source insuffisantes.");
    // Adding the clip length to this start would overflow, so the bounds check must refuse it
    // without relying on that sum.
    EXPECT_EQ(test::refusalOf([&] { return slipClip(document, "v", INT64_MAX); }),
              "Poignées source insuffisantes.");
}

// Images, texts and locked tracks share one message, so the caller cannot tell the reason from the
// text.
TEST(SlipClip, RefusesImagesTextsAndLockedTracks) {
    test::DocumentParts parts = test::emptyParts();
    parts.clips = {clip("v", "m1", 0, 4000), clip("i", "i1", 0, 1000, "v2", ClipKind::image)};
    const std::string message = "Glissement disponible sur un clip vidéo ou audio déverrouillé.";
    EXPECT_EQ(test::refusalOf([&] { return slipClip(parts.build(), "i", 10); }), message);
    EXPECT_EQ(test::refusalOf([&] { return slipClip(test::withLockedTrack(parts, "v1"), "v", 10); }),
              message);
    parts.clips = {test::textClip("t", 0, 1000)};
    EXPECT_EQ(test::refusalOf([&] { return slipClip(parts.build(), "t", 10); }), message);
}

// Taking 1000 ms off the end moves c from 7000 to 6000 and keeps the space of 1000 before it. The
// clip on v2 stays, so a ripple trim can change the alignment between tracks.
TEST(RippleTrim, EndEdgeMovesTheLaterClipsOfTheTrackOnly) {
    const TimelineDocument result = rippleTrim(rowParts().build(), "b", -1000, false);
    EXPECT_EQ(clipById(result, "b").endMs, 3000);
    EXPECT_EQ(clipById(result, "b").atMs, 3000);
    EXPECT_EQ(clipById(result, "c").atMs, 6000);
    EXPECT_EQ(clipById(result, "a").atMs, 0);
    EXPECT_EQ(clipById(result, "other").atMs, 5000);
}

// The source start goes from 1000 to 2000, but the clip stays at 3000 on the timeline, so its end
// comes earlier and c follows by 1000.
TEST(RippleTrim, StartEdgeDropsSourceKeepsThePlaceAndPullsLaterClips) {
    test::DocumentParts parts = rowParts();
    parts.clips[1].fadeInMs = 200;
    parts.clips[1].fadeOutMs = 100;
    const TimelineClip b = clipById(rippleTrim(parts.build(), "b", 1000, true), "b");
    EXPECT_EQ(b.startMs, 2000);
    EXPECT_EQ(b.atMs, 3000);
    // Both fades are cleared, although the remaining 2000 ms could hold them.
    EXPECT_EQ(b.fadeInMs, 0);
    EXPECT_EQ(b.fadeOutMs, 0);
    EXPECT_EQ(clipById(rippleTrim(parts.build(), "b", 1000, true), "c").atMs, 6000);
}

// The clip is 3000 ms long, so -2967 would leave 33 ms and -2966 leaves 34, ending the source at
// 1000 + 34. At the other limits, 4000 + 6001 passes the media length of 10000, and 1000 - 1001
// falls below source 0.
TEST(RippleTrim, KeepsThirtyFourMillisecondsAndTheSourceLimits) {
    const TimelineDocument document = rowParts().build();
    EXPECT_EQ(test::refusalOf([&] { return rippleTrim(document, "b", -2967, false); }),
              "Poignées source insuffisantes.");
    EXPECT_EQ(clipById(rippleTrim(document, "b", -2966, false), "b").endMs, 1034);
    EXPECT_EQ(test::refusalOf([&] { return rippleTrim(document, "b", 6001, false); }),
              "Poignées source insuffisantes.");
    EXPECT_EQ(test::refusalOf([&] { return rippleTrim(document, "b", -1001, true); }),
              "Poignées source insuffisantes.");
    EXPECT_EQ(
        test::refusalOf([&] { return rippleTrim(test::withLockedTrack(rowParts(), "v1"), "b", 10, false); }),
        "Piste verrouillée.");
}

// Removing the transition pushes b from 2500 to 3000 before its end is trimmed, so its position
// changes although only the end edge was asked for.
TEST(RippleTrim, RemovesTheTransitionsAtTheClipsEdges) {
    test::DocumentParts parts = rowParts();
    parts.clips[1].atMs = 2500;
    parts.clips[1].transition = {"dissolve", 500};
    const TimelineDocument result = rippleTrim(parts.build(), "b", -100, false);
    EXPECT_EQ(clipById(result, "b").transition, ClipTransition{});
    EXPECT_EQ(clipById(result, "b").atMs, 3000);
}

// The source of a text clip always starts at 0 here, so there is nothing in front to reveal.
// Trimming 500 off the start therefore shortens the end from 2000 to 1500.
TEST(RippleTrim, ATextClipCannotGrowAtItsStart) {
    test::DocumentParts parts = test::emptyParts();
    parts.clips = {test::textClip("t", 1000, 2000)};
    EXPECT_EQ(test::refusalOf([&] { return rippleTrim(parts.build(), "t", -10, true); }),
              "Poignées source insuffisantes.");
    const TimelineClip trimmed = rippleTrim(parts.build(), "t", 500, true).clips()[0];
    EXPECT_EQ(trimmed.startMs, 0);
    EXPECT_EQ(trimmed.endMs, 1500);
}

// The first clip gains at its end the 500 ms that the second loses at its start. The second clip's
// source start moves along from 1000 to 1500, so the sum of 6000 is unchanged and later clips need
// not move.
TEST(RollEdit, MovesTheCutAndKeepsTheTotalLength) {
    test::DocumentParts parts = test::emptyParts();
    parts.clips = {clip("a", "m1", 0, 3000), clip("b", "m1", 3000, 3000)};
    parts.clips[1].startMs = 1000;
    parts.clips[1].endMs = 4000;
    const TimelineDocument result = rollEdit(parts.build(), "a", 500);
    const TimelineClip& a = result.clips()[0];
    const TimelineClip& b = result.clips()[1];
    EXPECT_EQ(clipTimelineEnd(a), 3500);
    EXPECT_EQ(b.atMs, 3500);
    EXPECT_EQ(b.startMs, 1500);
    EXPECT_EQ(clipLength(a) + clipLength(b), 6000);
}

TEST(RollEditAtEdge, FindsTheLeftClipOfAStartEdgeOnTheSameTrack) {
    test::DocumentParts parts = test::emptyParts();
    // The clip on v2 also ends at 3000 and comes first in the list, so a search by end time alone
    // would pick the wrong left clip.
    parts.clips = {clip("other", "m1", 0, 3000, "v2"), clip("a", "m1", 0, 3000), clip("b", "m1", 3000, 3000),
                   clip("lonely", "m1", 8000, 1000)};
    parts.clips[2].startMs = 1000;
    parts.clips[2].endMs = 4000;
    const TimelineDocument document = parts.build();
    EXPECT_EQ(rollEditAtEdge(document, "b", true, 500), rollEdit(document, "a", 500));
    EXPECT_EQ(rollEditAtEdge(document, "a", false, 500), rollEdit(document, "a", 500));
    EXPECT_EQ(test::refusalOf([&] { return rollEditAtEdge(document, "lonely", true, 500); }),
              "Aucun clip joint à gauche. Placez deux clips bord à bord pour le montage compensé.");
}

// The second clip plays its source from 0, so even -1 is refused, because it would need media
// before the start. Moves of 2967 either way would leave one clip with 33 ms.
TEST(RollEdit, RefusesWithItsMessages) {
    const std::string notJoined = "Le montage compensé nécessite deux clips joints, sans transition.";
    const std::string noHandles = "Poignées source insuffisantes pour ce déplacement.";
    test::DocumentParts parts = test::emptyParts();
    parts.clips = {clip("a", "m1", 0, 3000), clip("b", "m1", 3000, 3000)};
    test::DocumentParts gap = parts;
    gap.clips[1].atMs = 3001;
    test::DocumentParts joined = parts;
    joined.clips[1].atMs = 2500;
    joined.clips[1].transition = {"dissolve", 500};
    test::DocumentParts text = parts;
    text.clips[1] = test::textClip("b", 3000, 3000);
    struct Case {
        TimelineDocument document;
        std::int64_t delta;
        std::string message;
    } cases[] = {
        {test::withLockedTrack(parts, "v1"), 100, notJoined},
        {gap.build(), 100, notJoined},
        {joined.build(), 100, notJoined},
        {parts.build(), -2967, noHandles},
        {parts.build(), 2967, noHandles},
        {parts.build(), -1, noHandles},
        {text.build(), -1, noHandles},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(test::refusalOf([&] { return rollEdit(c.document, "a", c.delta); }), c.message) << c.delta;
    }
    // The clip b has no clip after it, so its end is not a joined cut.
    EXPECT_EQ(test::refusalOf([&] { return rollEdit(parts.build(), "b", 10); }), notJoined);
    // A text clip on the right keeps its source start at 0 and gives up its length at the end:
    // 3000 - 100 = 2900.
    EXPECT_EQ(rollEdit(text.build(), "a", 100).clips()[1].endMs, 2900);
}

// With std::clamp, bounds in the wrong order are undefined behaviour. Here they throw, so a wrong
// limit in a caller shows up at once.
TEST(EditSupport, AClampWithInvertedBoundsIsAFaultNotAGuess) {
    EXPECT_EQ(clampWithin(50, 0, 40), 40);
    EXPECT_EQ(clampWithin(-5, 0, 40), 0);
    EXPECT_THROW(clampWithin(10, 0, -1), std::logic_error);
}

// Both calls return a predicate that can be passed to a search. The media item is matched by id,
// so its duration of 1 plays no part.
TEST(LanePredicates, MatchTheLanesTrackAndTheClipsMediaItem) {
    const TimelineClip onV2 = clip("x", "m1", 0, 1000, "v2");
    EXPECT_TRUE(isClipInLane("v2")(onV2));
    EXPECT_FALSE(isClipInLane("v1")(onV2));
    EXPECT_TRUE(isAssetOfLaneClip(onV2)(test::asset("m1", 1)));
    EXPECT_FALSE(isAssetOfLaneClip(onV2)(test::asset("s1", 1)));
}

// One row of the trim table: the input clip, the edge, the requested move and the source end
// limit, followed by the expected timeline position and source window.
struct TrimCase {
    const char* what;
    TimelineClip clip;
    TrimEdge edge;
    std::int64_t delta;
    std::int64_t limit;
    std::int64_t at, start, end;
};

// The length passed on is end - start, so overwriting the window afterwards leaves the clip's
// length unchanged.
TimelineClip videoClip(std::int64_t at, std::int64_t start, std::int64_t end) {
    TimelineClip c = test::clip("c", "m", at, end - start);
    c.startMs = start;
    c.endMs = end;
    return c;
}

// Each move goes past a limit or shifts a text clip's start. A clip of 20 ms is already below the
// minimum and stays at 20 instead of growing to 34. Pulling a start left from 200 stops at
// timeline 0, so the source only goes back to 800. Pushing it right stops at 3000 - 34 = 2966,
// which is 1966 further and puts the clip at 2166.
TEST(TrimmedClip, StopsAtTheSourceTimeZeroAndTheShortestLength) {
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
        const TimelineClip trimmed = trimmedClip(c.clip, c.edge, c.delta, c.limit);
        EXPECT_EQ(trimmed.atMs, c.at) << c.what;
        EXPECT_EQ(trimmed.startMs, c.start) << c.what;
        EXPECT_EQ(trimmed.endMs, c.end) << c.what;
        // A start trim must leave the end of the clip where it was on the timeline, for text clips
        // too, whose source end changes instead.
        if (c.edge == TrimEdge::start) {
            EXPECT_EQ(clipTimelineEnd(trimmed), clipTimelineEnd(c.clip)) << c.what;
        }
    }
}

// The fade-in is served first. At 1000 ms it keeps 800 and the fade-out gets the other 200. At 500
// ms a fade-in of 3000 is cut to 500 and nothing is left for the fade-out.
TEST(TrimmedClip, ShrinksTheFadesToTheNewLength) {
    TimelineClip clip = videoClip(0, 0, 4000);
    clip.fadeInMs = 800;
    clip.fadeOutMs = 800;
    const TimelineClip trimmed = trimmedClip(clip, TrimEdge::end, -3000, 4000);
    EXPECT_EQ(trimmed.fadeInMs, 800);
    EXPECT_EQ(trimmed.fadeOutMs, 200);
    clip.fadeInMs = 3000;
    const TimelineClip shorter = trimmedClip(clip, TrimEdge::end, -3500, 4000);
    EXPECT_EQ(shorter.fadeInMs, 500);
    EXPECT_EQ(shorter.fadeOutMs, 0);
}

// A text clip may grow until its timeline end reaches 216,000,000 ms (60 hours), so its position
// of 1000 is subtracted and the media length of 0 is ignored.
TEST(TrimSourceEndLimit, TextClipsReachTheTimeLimitOthersTheirMedia) {
    EXPECT_EQ(trimSourceEndLimit(test::textClip("t", 1000, 5000), 0), 216'000'000 - 1000);
    EXPECT_EQ(trimSourceEndLimit(videoClip(0, 0, 1000), 1500), 1500);
}

TEST(TrimClipEdge, TrimsTheClipAsTheDocumentHoldsItByIdAndDelta) {
    test::DocumentParts parts = test::emptyParts();
    parts.clips = {clip("v", "m1", 1000, 4000)};
    parts.clips[0].volume = 0.25;
    const TimelineDocument document = parts.build();
    const TimelineClip trimmed = trimClipEdge(document, "v", TrimEdge::end, -1000).clips()[0];
    EXPECT_EQ(trimmed.endMs, 3000);
    EXPECT_EQ(trimmed.atMs, 1000);
    EXPECT_EQ(trimmed.volume, 0.25);
    EXPECT_THROW(trimClipEdge(document, "gone", TrimEdge::end, 100), std::out_of_range);

    const TimelineDocument locked = test::withLockedTrack(parts, "v1");
    EXPECT_EQ(test::refusalOf([&] { return trimClipEdge(locked, "v", TrimEdge::end, -1000); }),
              "Déverrouillez la piste avant de modifier ce clip.");
}

}  // namespace
}  // namespace kavro
