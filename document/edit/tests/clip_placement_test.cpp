/*
 * Checks where clips and tracks end up when media is added, dropped or moved and when a text is
 * inserted. Each test builds a small document, runs one placement and reads the track and time of
 * the resulting clip. Added tracks and clips come last in their lists, which is why the tests read
 * the last entry or a fixed index. Refusals carry a message for the user, while faults stand for a
 * wrong call, such as an unknown clip.
 */
#include "document/edit/clip_placement.h"

#include <gtest/gtest.h>

#include "document/edit/tests/edit_test_support.h"
#include "document/uuid.h"

namespace kavro {
namespace {

using test::asset;
using test::clip;

TimelineDocument threeSecondsOnV1() {
    test::DocumentParts parts = test::emptyParts();
    // Covers 0 .. 3000 on v1; the tests that use it count on that span being taken.
    parts.clips = {clip("c1", "m1", 0, 3000)};
    return parts.build();
}

TEST(FirstFreeStartOnTrack, FindsTheFirstPlaceThatOverlapsNothing) {
    const TimelineDocument document = threeSecondsOnV1();
    struct Case {
        std::int64_t requested, length, expected;
    } cases[] = {{1000, 500, 3000}, {-500, 500, 3000}, {3000, 500, 3000}, {5000, 500, 5000}};
    for (const auto& c : cases) {
        EXPECT_EQ(firstFreeStartOnTrack(document, "v1", c.requested, c.length), c.expected) << c.requested;
    }
    EXPECT_EQ(firstFreeStartOnTrack(document, "v2", -500, 500), 0);
    // With c1 itself left out of the check its place counts as free, which a clip moving within
    // its own track relies on.
    EXPECT_EQ(firstFreeStartOnTrack(document, "v1", 1000, 500, std::string_view("c1")), 1000);
}

// The image's own duration of 216000000 plays no part: the clip gets 5000.
TEST(AddAssetToTimeline, ImageWithoutTimeGoesToTheEndOfTheFirstVideoTrackForFiveSeconds) {
    const TimelineDocument result =
        addAssetToTimeline(test::emptyParts().build(), asset("i1", 216'000'000, ClipKind::image));
    ASSERT_EQ(result.clips().size(), 1u);
    const TimelineClip& placed = result.clips()[0];
    EXPECT_EQ(placed.trackId, "v1");
    EXPECT_EQ(placed.atMs, 0);
    EXPECT_EQ(placed.endMs, 5000);
    EXPECT_EQ(placed.kind, ClipKind::image);
    EXPECT_TRUE(isLowerCaseUuidV4(placed.id));
    EXPECT_EQ(result.assets()[result.assets().size() - 1].id, "i1");
}

TEST(AddAssetToTimeline, AudioGoesToTheFirstUnlockedAudioTrackAtItsEnd) {
    test::DocumentParts parts = test::emptyParts();
    parts.clips = {clip("a", "s1", 0, 2000, "a1", ClipKind::audio)};
    const TimelineDocument result = addAssetToTimeline(parts.build(), asset("s1", 20000, ClipKind::audio));
    EXPECT_EQ(result.clips()[1].trackId, "a1");
    EXPECT_EQ(result.clips()[1].atMs, 2000);

    // With a1 locked the clip goes to a2, even though the item's other clip is on a1.
    const TimelineDocument locked = test::withLockedTrack(parts, "a1");
    const TimelineDocument onA2 = addAssetToTimeline(locked, asset("s1", 20000, ClipKind::audio));
    EXPECT_EQ(onA2.clips()[1].trackId, "a2");
}

TEST(AddAssetToTimeline, RefusesALockedTargetAndFailsWithoutAnyTrackOfItsKind) {
    const TimelineDocument locked = test::withLockedTrack(test::emptyParts(), "v1");
    EXPECT_EQ(test::refusalOf([&] { return addAssetToTimeline(locked, asset("m1", 10000), "v1", 0); }),
              "Cette piste est verrouillée.");
    test::DocumentParts parts = test::emptyParts();
    // Locks the video tracks and leaves the audio tracks open.
    for (auto& track : parts.tracks) track.locked = isVideoTrack(track);
    const TimelineDocument allLocked = parts.build();
    // With no track named and no open video track there is nowhere to go, which is a fault and not
    // a refusal. A track id that does not exist fails in the same way.
    EXPECT_TRUE(test::failsAsFault([&] { return addAssetToTimeline(allLocked, asset("m1", 10000)); }));
    EXPECT_TRUE(
        test::failsAsFault([&] { return addAssetToTimeline(allLocked, asset("m1", 10000), "nope"); }));
}

TEST(AddAssetToTimeline, ReplacesAMediaItemOfTheSameIdAndCanSkipTheClip) {
    // The last argument, false, leaves the clip out and changes only the media list. The new "m1"
    // takes the place of the old one but stands at the end, so the count remains three.
    const TimelineDocument result =
        addAssetToTimeline(test::emptyParts().build(), asset("m1", 12000), std::nullopt, std::nullopt, false);
    EXPECT_TRUE(result.clips().empty());
    ASSERT_EQ(result.assets().size(), 3u);
    EXPECT_EQ(result.assets()[2].id, "m1");
    EXPECT_EQ(result.assets()[2].durationMs, 12000);
}

// The highest number counts, not the first gap: V1, V2, V7 give V8. A label without a number after
// the letter, such as "Vx" or "Titres", is ignored, and with no numbered label the count starts at
// V1.
TEST(AddTrack, LabelsOneAboveTheHighestNumberOfItsKind) {
    struct Case {
        std::vector<std::string> videoLabels;
        std::string expected;
    } cases[] = {{{"V1", "V2", "V7"}, "V8"}, {{"V1", "Vx"}, "V2"}, {{"Titres"}, "V1"}, {{}, "V1"}};
    for (const auto& c : cases) {
        test::DocumentParts parts = test::emptyParts();
        // A lone audio track labelled A1 shows that the other kind's numbers do not count: the
        // video track still becomes V1.
        parts.tracks = {TimelineTrack{"a1", "A1", TrackKind::audio}};
        for (std::size_t i = 0; i < c.videoLabels.size(); ++i) {
            parts.tracks.push_back({"v" + std::to_string(i), c.videoLabels[i], TrackKind::video});
        }
        const TimelineDocument result = addTrack(parts.build(), TrackKind::video);
        const TimelineTrack& added = result.tracks()[result.tracks().size() - 1];
        EXPECT_EQ(added.label, c.expected);
        EXPECT_EQ(added.kind, TrackKind::video);
        EXPECT_FALSE(added.locked || added.hidden || added.muted);
    }
}

TEST(AddTrack, RefusesANinthTrackOfAKindButNotOfTheOther) {
    TimelineDocument document = test::emptyParts().build();
    // Two video tracks plus six reach the limit of 8. The audio track is still accepted, which
    // makes 4 + 6 + 1 = 11 tracks.
    for (int i = 0; i < 6; ++i) document = addTrack(document, TrackKind::video);
    EXPECT_EQ(test::refusalOf([&] { return addTrack(document, TrackKind::video); }),
              "La limite est de 8 pistes de chaque type.");
    EXPECT_EQ(addTrack(document, TrackKind::audio).tracks().size(), 11u);
}

TEST(PlaceDroppedAsset, UsesTheTargetOnlyForTheExpectedKind) {
    const TimelineDocument document = threeSecondsOnV1();
    const MediaDropTarget target{"v2", 1500, false};
    const TimelineDocument onTarget = placeDroppedAsset(document, "m1", ClipKind::video, target);
    EXPECT_EQ(onTarget.clips()[1].trackId, "v2");
    EXPECT_EQ(onTarget.clips()[1].atMs, 1500);

    // The expected kind, audio, does not match the video "m1", so track and time of the target are
    // both dropped and the clip goes to the end of v1, at 3000.
    const TimelineDocument mismatched = placeDroppedAsset(document, "m1", ClipKind::audio, target);
    EXPECT_EQ(mismatched.clips()[1].trackId, "v1");
    EXPECT_EQ(mismatched.clips()[1].atMs, 3000);

    // Here the target names no track but asks for a new one, so the clip starts at exactly 700 on
    // A3.
    const TimelineDocument newTrack =
        placeDroppedAsset(document, "s1", ClipKind::audio, MediaDropTarget{std::nullopt, 700, true});
    const TimelineTrack& added = newTrack.tracks()[newTrack.tracks().size() - 1];
    EXPECT_EQ(added.label, "A3");
    EXPECT_EQ(newTrack.clips()[1].trackId, added.id);
    EXPECT_EQ(newTrack.clips()[1].atMs, 700);
}

TEST(MoveClipTo, LandsOnTheFirstFreeTimeAndRefusesLockedTracks) {
    test::DocumentParts parts = test::emptyParts();
    parts.clips = {clip("c1", "m1", 0, 3000), clip("c2", "m1", 5000, 2000, "v2")};
    const TimelineDocument document = parts.build();
    // c2 is asked to start at 1000, inside c1, and lands at 3000 where c1 ends.
    const TimelineDocument moved = moveClipTo(document, "c2", "v1", 1000);
    EXPECT_EQ(moved.clips()[1].trackId, "v1");
    EXPECT_EQ(moved.clips()[1].atMs, 3000);
    // A clip is no obstacle to itself: c1 can be put back where it already is.
    EXPECT_EQ(moveClipTo(document, "c1", "v1", 0).clips()[0].atMs, 0);

    // Either lock refuses the move: v1 is the track the clip would go to, v2 the one it leaves.
    for (const char* locked : {"v1", "v2"}) {
        EXPECT_EQ(test::refusalOf(
                      [&] { return moveClipTo(test::withLockedTrack(parts, locked), "c2", "v1", 9000); }),
                  "Déverrouillez la piste avant de modifier ce clip.");
    }
    EXPECT_TRUE(test::failsAsFault([&] { return moveClipTo(document, "gone", "v1", 0); }));
}

TEST(MoveClipTo, ResetsTheTransitionsTouchingTheClipFirst) {
    test::DocumentParts parts = test::emptyParts();
    // The clips overlap from 1500 to 2000, the 500 that the dissolve lasts. Once b leaves for v2
    // that overlap is gone, so its transition must go too.
    parts.clips = {clip("a", "m1", 0, 2000), clip("b", "m1", 1500, 2000)};
    parts.clips[1].transition = {"dissolve", 500};
    const TimelineDocument moved = moveClipTo(parts.build(), "b", "v2", 0);
    EXPECT_EQ(moved.clips()[1].transition, ClipTransition{});
    EXPECT_EQ(moved.clips()[1].trackId, "v2");
    // The message is the transition's and not the move's, because the reset runs before the move
    // checks the lock.
    EXPECT_EQ(test::refusalOf([&] { return moveClipTo(test::withLockedTrack(parts, "v1"), "b", "v2", 0); }),
              "Sélectionnez le second de deux clips voisins sur une piste déverrouillée.");
}

TEST(AddTextClip, UsesTheLastVideoTrackWhenFreeAtThePlayheadElseANewOne) {
    test::DocumentParts parts = test::emptyParts();
    const TimelineDocument onV2 = addTextClip(parts.build(), 2000);
    ASSERT_EQ(onV2.clips().size(), 1u);
    const TimelineClip& text = onV2.clips()[0];
    EXPECT_EQ(text.trackId, "v2");
    EXPECT_EQ(text.kind, ClipKind::text);
    EXPECT_EQ(text.text, "Votre texte");
    EXPECT_EQ(text.label, "Texte");
    EXPECT_EQ(text.atMs, 2000);
    EXPECT_EQ(text.endMs, 5000);
    EXPECT_EQ(onV2.tracks().size(), 4u);

    // The text needs 2000 .. 7000 and this clip takes 4000 .. 5000 of it, so a fifth track is
    // added although the playhead itself is free.
    parts.clips = {clip("c", "m1", 4000, 1000, "v2")};
    EXPECT_EQ(addTextClip(parts.build(), 2000).tracks().size(), 5u);
    parts.clips.clear();
    // A hidden last video track is passed over even when empty. The text goes to a new V3 and does
    // not fall back to the free v1.
    parts.tracks[1].hidden = true;
    const TimelineDocument hidden = addTextClip(parts.build(), 0);
    EXPECT_EQ(hidden.tracks().size(), 5u);
    EXPECT_EQ(hidden.clips()[0].trackId, hidden.tracks()[4].id);
    EXPECT_EQ(hidden.tracks()[4].label, "V3");
}

}  // namespace
}  // namespace kavro
