/*
 * Exercises transitions between neighbouring clips and the fades used where no neighbour touches.
 * A transition is stored on the second clip, the carrier, and its length is the overlap with the
 * first, so setting or resetting one also moves the carrier and the later clips on that track. The
 * tests start from clips that touch end to end and compare the timeline positions before and
 * after.
 */
#include "document/edit/clip_transitions.h"

#include <gtest/gtest.h>

#include "document/edit/tests/edit_test_support.h"

namespace kavro {
namespace {

using test::clip;

// A 0-2000 and B 2000-4000 touching on V1, C 5000-6000 later on V1, D on V2.
test::DocumentParts touchingParts() {
    test::DocumentParts parts = test::emptyParts();
    parts.clips = {clip("a", "m1", 0, 2000), clip("b", "m1", 2000, 2000), clip("c", "m1", 5000, 1000),
                   clip("d", "m1", 2000, 1000, "v2")};
    return parts;
}

// Looks the clip up by id, so the checks do not depend on the order of clips in the document.
std::int64_t atOf(const TimelineDocument& document, std::string_view id) {
    return clipById(document, id).atMs;
}

// The start edge of b and the end edge of a are the same cut, so both calls must give the same
// result. A transition of 500 pulls b to 1500 and c to 4500, while d on v2 keeps its place and a
// carries nothing.
TEST(SetClipEdgeLength, ATransitionOnEitherSideOfTheCutPullsTheCarrierAndLaterClips) {
    const TimelineDocument document = touchingParts().build();
    for (const auto& [id, atStart] : {std::pair{"b", true}, std::pair{"a", false}}) {
        const TimelineDocument result = setClipEdgeLength(document, id, atStart, 500, "dissolve", false);
        EXPECT_EQ(clipById(result, "b").transition, (ClipTransition{"dissolve", 500})) << id;
        EXPECT_EQ(atOf(result, "b"), 1500);
        EXPECT_EQ(atOf(result, "c"), 4500);
        EXPECT_EQ(atOf(result, "d"), 2000);
        EXPECT_EQ(clipById(result, "a").transition, ClipTransition{});
    }
}

TEST(SetClipEdgeLength, AShortLengthRemovesTheTransitionAndPushesClipsBack) {
    const TimelineDocument joined =
        setClipEdgeLength(touchingParts().build(), "b", true, 500, "dissolve", false);
    // A length of 20 is under the 34 ms minimum, so it means removal. The overlap of 500 is given
    // back, and b and c return to where they stood before.
    const TimelineDocument removed = setClipEdgeLength(joined, "b", true, 20, "dissolve", false);
    EXPECT_EQ(clipById(removed, "b").transition, ClipTransition{});
    EXPECT_EQ(atOf(removed, "b"), 2000);
    EXPECT_EQ(atOf(removed, "c"), 5000);
    // Under 34 ms without a transition there is nothing to change.
    const TimelineDocument untouched = touchingParts().build();
    EXPECT_EQ(setClipEdgeLength(untouched, "b", true, 20, "dissolve", false), untouched);
}

// The shorter clip must keep 34 ms outside the transition: 1000 - 34 = 966.
TEST(SetClipEdgeLength, ClampsTransitionsToTheShorterClipLessTheMinimumAndFiveSeconds) {
    test::DocumentParts parts = test::emptyParts();
    parts.clips = {clip("a", "m1", 0, 1000), clip("b", "m1", 1000, 3000)};
    const TimelineDocument result = setClipEdgeLength(parts.build(), "b", true, 9000, "dip", false);
    EXPECT_EQ(clipById(result, "b").transition, (ClipTransition{"dip", 966}));

    parts.assets[0].durationMs = 20000;
    // With clips of 9000 ms the first limit would allow 8966, so the cap of 5000 ms decides.
    parts.clips = {clip("a", "m1", 0, 9000), clip("b", "m1", 9000, 9000)};
    EXPECT_EQ(
        clipById(setClipEdgeLength(parts.build(), "b", true, 9000, "dip", false), "b").transition.durationMs,
        5000);
}

// The clip c starts at 5000 but b ends at 4000, so its start edge gets a fade. The clip is 1000 ms
// long and its fade-out of 300 is kept, which limits the requested 5000 to 700.
TEST(SetClipEdgeLength, FadesWhereNoNeighbourTouchesOrWhenFadeOnly) {
    test::DocumentParts parts = touchingParts();
    parts.clips[2].fadeOutMs = 300;
    const TimelineDocument document = parts.build();
    const TimelineDocument faded = setClipEdgeLength(document, "c", true, 5000, "dissolve", false);
    EXPECT_EQ(clipById(faded, "c").fadeInMs, 700);
    EXPECT_EQ(clipById(faded, "c").fadeOutMs, 300);
    // The last argument asks for a fade even though a touches b at this edge, so no transition is
    // created.
    const TimelineDocument fadeOnly = setClipEdgeLength(document, "b", true, 400, "dissolve", true);
    EXPECT_EQ(clipById(fadeOnly, "b").fadeInMs, 400);
    EXPECT_EQ(clipById(fadeOnly, "b").transition, ClipTransition{});
    // A negative length is clamped to zero instead of being refused.
    EXPECT_EQ(setClipEdgeLength(document, "a", true, -50, "dissolve", false).clips()[0].fadeInMs, 0);
}

TEST(SetClipEdgeLength, RefusesOnALockedTrack) {
    // The start of b would take a transition and the end of c a fade, so the lock is checked on
    // both paths.
    for (const auto& [id, atStart] : {std::pair{"b", true}, std::pair{"c", false}}) {
        const TimelineDocument locked = test::withLockedTrack(touchingParts(), "v1");
        EXPECT_EQ(
            test::refusalOf([&] { return setClipEdgeLength(locked, id, atStart, 500, "dissolve", false); }),
            "Déverrouillez la piste.");
    }
}

// Unlike setting an edge length, this call does not clamp a length that does not fit but refuses
// it. The clip a has no predecessor, and a gap of a single millisecond already counts as not
// touching. Lengths of 33 and 5001 lie just outside the accepted range.
TEST(CreateTransitionBetweenClips, RefusalsKeepTheirOrderAndMessages) {
    test::DocumentParts gap = touchingParts();
    gap.clips[1].atMs = 2001;
    gap.clips[2].atMs = 5001;
    test::DocumentParts shortPrevious = test::emptyParts();
    // The previous clip is 300 ms long, so at most 266 could overlap. The carrier has 3000, which
    // makes the previous clip the reason.
    shortPrevious.clips = {clip("a", "m1", 0, 300), clip("b", "m1", 300, 3000)};
    struct Case {
        TimelineDocument document;
        std::string carrier, kind;
        std::int64_t ms;
        std::string message;
    } cases[] = {
        {touchingParts().build(), "a", "dissolve", 500,
         "Sélectionnez le second de deux clips voisins sur une piste déverrouillée."},
        {test::withLockedTrack(touchingParts(), "v1"), "b", "dissolve", 500,
         "Sélectionnez le second de deux clips voisins sur une piste déverrouillée."},
        {gap.build(), "b", "dissolve", 500, "Rapprochez les deux clips pour créer une transition."},
        {touchingParts().build(), "b", "wipe", 500, "Transition invalide."},
        {touchingParts().build(), "b", "dissolve", 33, "Transition invalide."},
        {touchingParts().build(), "b", "dissolve", 5001, "Transition invalide."},
        {shortPrevious.build(), "b", "slide", 300, "Transition trop longue pour le clip précédent."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(test::refusalOf(
                      [&] { return createTransitionBetweenClips(c.document, c.carrier, c.kind, c.ms); }),
                  c.message)
            << c.carrier << " " << c.kind << " " << c.ms;
    }
}

// The clip b carries one transition and c carries the one at its end, so both are reset. Giving
// back 500 moves b to 2000, c to 3700 and d to 6500. Giving back 300 then moves c to 4000 and d to
// 6800.
TEST(ResetTransitionsTouching, LeavesThreeTouchingClipsWithTheLaterOnesPushedBack) {
    test::DocumentParts parts = test::emptyParts();
    parts.clips = {clip("a", "m1", 0, 2000), clip("b", "m1", 1500, 2000), clip("c", "m1", 3200, 2000),
                   clip("d", "m1", 6000, 500)};
    parts.clips[1].transition = {"dissolve", 500};
    parts.clips[2].transition = {"dip", 300};
    const TimelineDocument reset = resetTransitionsTouching(parts.build(), "b");
    EXPECT_EQ(atOf(reset, "b"), 2000);
    EXPECT_EQ(atOf(reset, "c"), 4000);
    EXPECT_EQ(atOf(reset, "d"), 6800);
    for (const auto& c : reset.clips()) EXPECT_EQ(c.transition, ClipTransition{});
}

// No transition exists yet in this document, so the carrier is found from the touching edges
// alone. The start of a has no neighbour, and b ends at 4000, before c at 5000, so both give null.
TEST(TransitionClipAtEdge, FindsTheCarrierOfEachEdge) {
    const TimelineDocument document = touchingParts().build();
    EXPECT_EQ(transitionClipAtEdge(document, clipById(document, "b"), true)->id, "b");
    EXPECT_EQ(transitionClipAtEdge(document, clipById(document, "a"), false)->id, "b");
    EXPECT_FALSE(transitionClipAtEdge(document, clipById(document, "a"), true));
    EXPECT_FALSE(transitionClipAtEdge(document, clipById(document, "b"), false));
}

}  // namespace
}  // namespace kavro
