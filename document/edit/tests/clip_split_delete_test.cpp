/*
 * Covers cutting clips at the playhead, removing a clip, closing an empty stretch of a track, and
 * moving keyframes in time, which a split text clip relies on. Each edit takes a document and
 * returns another one, so a test can run several edits on the same input. Conditions a user can
 * meet are expected as refusals with an exact message, while unknown ids and stale selections are
 * expected as faults.
 */
#include "document/edit/clip_split_delete.h"

#include <gtest/gtest.h>

#include "document/edit/animation_shift.h"
#include "document/edit/tests/edit_test_support.h"
#include "document/uuid.h"

namespace kavro {
namespace {

using test::clip;

// The playhead at 1600 is 600 ms into the clip, so the source is cut at 500 + 600 = 1100. The left
// part keeps the id, and the right part follows it directly in the clip list.
TEST(SplitClipAtPlayhead, CutsTheSourceWindowAndGivesTheRightPartANewId) {
    test::DocumentParts parts = test::emptyParts();
    parts.clips = {clip("x", "m1", 1000, 2000), clip("y", "m1", 5000, 1000)};
    parts.clips[0].startMs = 500;
    parts.clips[0].endMs = 2500;
    parts.clips[0].fadeInMs = 800;
    parts.clips[0].fadeOutMs = 1100;
    const TimelineDocument document = parts.build();
    // Cutting at 2200 leaves 800 ms on the right, so the fade-out of 1100 is clamped to 800.
    EXPECT_EQ(splitClipAtPlayhead(document, "x", 2200).clips()[1].fadeOutMs, 800);
    const TimelineDocument result = splitClipAtPlayhead(document, "x", 1600);
    ASSERT_EQ(result.clips().size(), 3u);
    const TimelineClip& left = result.clips()[0];
    const TimelineClip& right = result.clips()[1];
    EXPECT_EQ(left.id, "x");
    EXPECT_EQ(left.startMs, 500);
    EXPECT_EQ(left.endMs, 1100);
    // The left part is only 600 ms long, which cuts its fade-in from 800 to 600. The fade-in stays
    // with the left part and the fade-out with the right, so neither fades at the cut.
    EXPECT_EQ(left.fadeInMs, 600);
    EXPECT_EQ(left.fadeOutMs, 0);
    EXPECT_TRUE(isLowerCaseUuidV4(right.id));
    EXPECT_EQ(right.startMs, 1100);
    EXPECT_EQ(right.endMs, 2500);
    EXPECT_EQ(right.atMs, 1600);
    EXPECT_EQ(right.fadeInMs, 0);
    EXPECT_EQ(right.fadeOutMs, 1100);
    EXPECT_EQ(result.clips()[2].id, "y");
}

// The clip spans 1000 to 3000. Playheads at 1033 and 2967 would leave a part of 33 ms, while 1034
// and 2966 leave exactly 34 and are accepted.
TEST(SplitClipAtPlayhead, KeepsThirtyFourMillisecondsOnEachSide) {
    test::DocumentParts parts = test::emptyParts();
    parts.clips = {clip("x", "m1", 1000, 2000)};
    const TimelineDocument document = parts.build();
    for (const std::int64_t t : {1033, 2967}) {
        EXPECT_EQ(test::refusalOf([&] { return splitClipAtPlayhead(document, "x", t); }),
                  "Placez la tête de lecture à l’intérieur du clip.");
    }
    for (const std::int64_t t : {1034, 2966})
        EXPECT_EQ(splitClipAtPlayhead(document, "x", t).clips().size(), 2u);
}

// A text clip has no media to continue in, so its right part starts again at source 0 and its
// keyframes move back by the 2000 ms cut off. The value at the cut, halfway between 0 and 1,
// becomes a new key at 0, and the key at 3000 lands at 1000.
TEST(SplitClipAtPlayhead, TextRightPartRestartsItsSourceAndShiftsItsKeyframes) {
    test::DocumentParts parts = test::emptyParts();
    parts.clips = {test::textClip("t", 0, 5000)};
    parts.clips[0].trackId = "v2";
    parts.clips[0].animation = validateKeyframes({{"x", {{1000, 0.0, "linear"}, {3000, 1.0, "linear"}}}});
    const TimelineDocument result = splitClipAtPlayhead(parts.build(), "t", 2000);
    const TimelineClip& right = result.clips()[1];
    EXPECT_EQ(right.startMs, 0);
    EXPECT_EQ(right.endMs, 3000);
    const auto& keys = right.animation.find("x")->view();
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0], (Keyframe{0, 0.5, "linear"}));
    EXPECT_EQ(keys[1], (Keyframe{1000, 1.0, "linear"}));
    // The left part keeps its whole animation, including the key at 3000 that now lies beyond its
    // end at 2000.
    EXPECT_EQ(result.clips()[0].animation, parts.clips[0].animation);
}

// The transition is stored on b only, yet it joins both clips, so a must be refused as well. Each
// playhead lies well inside its clip and outside the overlap of 1500 to 2000, which leaves the
// transition as the reason for the refusal.
TEST(SplitClipAtPlayhead, RefusesTransitionsThenLockedTracks) {
    test::DocumentParts parts = test::emptyParts();
    parts.clips = {clip("a", "m1", 0, 2000), clip("b", "m1", 1500, 2000)};
    parts.clips[1].transition = {"dissolve", 500};
    const TimelineDocument joined = parts.build();
    for (const char* id : {"a", "b"}) {
        EXPECT_EQ(
            test::refusalOf([&] { return splitClipAtPlayhead(joined, id, id[0] == 'a' ? 1000 : 3000); }),
            "Retirez la transition avant de scinder ces clips.");
    }
    test::DocumentParts plain = test::emptyParts();
    plain.clips = {clip("a", "m1", 0, 2000)};
    EXPECT_EQ(
        test::refusalOf([&] { return splitClipAtPlayhead(test::withLockedTrack(plain, "v1"), "a", 1000); }),
        "Cette piste est verrouillée.");
    // An id that is not in the document is a caller error, so it is expected as a fault and not as
    // a message for the user.
    EXPECT_TRUE(test::failsAsFault([&] { return splitClipAtPlayhead(plain.build(), "gone", 1000); }));
}

// At 1000 the clips a, b and s are cut, turning four clips into seven. With a1 locked, s is
// skipped without a refusal and six remain. At 4000 no clip is under the playhead, and only then
// is the whole edit refused.
TEST(SplitClipsAtPlayhead, SplitsEveryClipUnderThePlayheadOnUnlockedTracks) {
    test::DocumentParts parts = test::emptyParts();
    parts.clips = {clip("a", "m1", 0, 2000), clip("b", "m1", 500, 2000, "v2"),
                   clip("s", "s1", 0, 3000, "a1", ClipKind::audio), clip("late", "m1", 5000, 1000)};
    const TimelineDocument split = splitClipsAtPlayhead(parts.build(), 1000);
    EXPECT_EQ(split.clips().size(), 7u);
    const TimelineDocument skipped = splitClipsAtPlayhead(test::withLockedTrack(parts, "a1"), 1000);
    EXPECT_EQ(skipped.clips().size(), 6u);
    EXPECT_EQ(test::refusalOf([&] { return splitClipsAtPlayhead(parts.build(), 4000); }),
              "Placez la tête de lecture à l’intérieur des clips à scinder.");
}

// Resetting the dissolve first moves b from 1500 to 2000 and c from 4000 to 4500. Removing b then
// leaves c where it is, so the result shows 4500 and not the position c had at the start.
TEST(RemoveClipById, LeavesAGapAndResetsTheTransitionAtItsStart) {
    test::DocumentParts parts = test::emptyParts();
    parts.clips = {clip("a", "m1", 0, 2000), clip("b", "m1", 1500, 2000), clip("c", "m1", 4000, 1000)};
    parts.clips[1].transition = {"dissolve", 500};
    const TimelineDocument result = removeClipById(parts.build(), "b");
    ASSERT_EQ(result.clips().size(), 2u);
    EXPECT_EQ(clipById(result, "a").atMs, 0);
    EXPECT_EQ(clipById(result, "c").atMs, 4500);
    EXPECT_EQ(test::refusalOf([&] { return removeClipById(test::withLockedTrack(parts, "v1"), "c"); }),
              "Cette piste est verrouillée.");
}

// The gap of 3000 ms is taken out of all tracks, which keeps later clips on v2 in step with v1: b
// goes from 4000 to 1000 and c from 6000 to 3000. The clip that ends before the gap does not move.
TEST(DeleteTimelineGap, MovesEveryLaterClipOfEveryTrack) {
    test::DocumentParts parts = test::emptyParts();
    parts.clips = {clip("a", "m1", 0, 1000), clip("b", "m1", 4000, 1000), clip("c", "m1", 6000, 1000, "v2"),
                   clip("early", "m1", 0, 500, "v2")};
    const TimelineDocument result = deleteTimelineGap(parts.build(), {"v1", 1000, 4000});
    EXPECT_EQ(clipById(result, "b").atMs, 1000);
    EXPECT_EQ(clipById(result, "c").atMs, 3000);
    EXPECT_EQ(clipById(result, "early").atMs, 0);
}

TEST(DeleteTimelineGap, RefusesWithItsMessages) {
    // The clip on v2 covers 500 to 3500, inside the gap of v1, so pulling later clips back has no
    // clear meaning for it. The same parts with v1 locked expect the lock message, which shows
    // that the lock is checked before the overlap.
    test::DocumentParts spanning = test::emptyParts();
    spanning.clips = {clip("a", "m1", 0, 1000), clip("b", "m1", 4000, 1000),
                      clip("wide", "m1", 500, 3000, "v2")};
    // Here the gap's own track is unlocked, but a clip after the gap sits on locked v2 and would
    // have to move.
    test::DocumentParts lockedAfter = test::emptyParts();
    lockedAfter.clips = {clip("a", "m1", 0, 1000), clip("b", "m1", 4000, 1000),
                         clip("l", "m1", 6000, 500, "v2")};
    struct Case {
        TimelineDocument document;
        std::string message;
    } cases[] = {
        {test::withLockedTrack(spanning, "v1"), "Cette piste est verrouillée."},
        {spanning.build(),
         "Un clip d’une autre piste occupe ce vide : déplacez-le avant de supprimer le vide."},
        {test::withLockedTrack(lockedAfter, "v2"), "Déverrouillez les pistes avant de supprimer ce vide."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(test::refusalOf([&] {
                      return deleteTimelineGap(c.document, {"v1", 1000, 4000});
                  }),
                  c.message);
    }
}

// A selection can outlive the edit that filled it. Here a now runs to 2000 and reaches into the
// gap from 1000. A gap of zero length and a track that does not exist are faults too.
TEST(DeleteTimelineGap, AStaleSelectionThatIsNoLongerEmptyFailsAsAFault) {
    test::DocumentParts parts = test::emptyParts();
    parts.clips = {clip("a", "m1", 0, 2000), clip("b", "m1", 4000, 1000)};
    const TimelineDocument document = parts.build();
    EXPECT_TRUE(test::failsAsFault([&] { return deleteTimelineGap(document, {"v1", 1000, 4000}); }));
    EXPECT_TRUE(test::failsAsFault([&] { return deleteTimelineGap(document, {"v1", 3000, 3000}); }));
    EXPECT_TRUE(test::failsAsFault([&] { return deleteTimelineGap(document, {"gone", 2000, 4000}); }));
}

// Moving by -1000 puts the key at 1000 exactly on 0, where it is dropped in favour of the starting
// key. That key takes the value 1.0 but is linear, not hold.
TEST(ShiftAnimation, StartsWithTheValueAtTheOldOriginAndDropsKeyframesBeforeOneMillisecond) {
    const ClipAnimation animation =
        validateKeyframes({{"opacity", {{0, 0.0, "linear"}, {1000, 1.0, "hold"}, {2000, 0.5, "smooth"}}}});
    const ClipAnimation earlier = shiftAnimation(animation, -1000);
    const auto& keys = earlier.find("opacity")->view();
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0], (Keyframe{0, 1.0, "linear"}));
    EXPECT_EQ(keys[1], (Keyframe{1000, 0.5, "smooth"}));
    // Moving later puts the three keys at 500, 1500 and 2500 and adds a starting key in front,
    // hence four.
    const ClipAnimation shifted = shiftAnimation(animation, 500);
    const auto& later = shifted.find("opacity")->view();
    ASSERT_EQ(later.size(), 4u);
    EXPECT_EQ(later[1].ms, 500);
    // An empty animation must stay empty, without gaining a starting key.
    EXPECT_TRUE(shiftAnimation(ClipAnimation{}, 500).empty());
}

}  // namespace
}  // namespace kavro
