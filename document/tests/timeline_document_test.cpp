/*
 * Builds small documents and checks what construction derives, what it refuses and what copies
 * keep. buildTimelineDocument places clips and derives media items, while copyTimelineWith and
 * requireUnlockedClipTrack return new documents and leave their source as it was. Refused content
 * raises FormatError; looking up an absent id raises std::out_of_range. The cached-looking
 * encodedSize is held to the length of the text the writer really produces.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "document/format_error.h"
#include "document/tests/document_builders.h"
#include "document/timeline_json_writer.h"

namespace kavro {
namespace {

using test::asset;
using test::clip;
using test::textClip;

TEST(BuildTimelineDocument, EmptyDocumentHasTheDefaultTracks) {
    const TimelineDocument document = buildTimelineDocument({});
    ASSERT_EQ(document.tracks().size(), 4u);
    EXPECT_EQ(document.tracks().toVector(), defaultTracks());
    EXPECT_TRUE(document.assets().empty());
    EXPECT_TRUE(document.folders().empty());
    EXPECT_EQ(timelineDuration(document), 0);
}

TEST(BuildTimelineDocument, PlacesUnplacedClipsAfterTheLatestEndBeforeThem) {
    // A position of -1 means not placed yet. Clip a starts at 0 and ends at 4000, b follows from
    // 4000 to 7000, and c keeps its own 7000 and ends at 9000.
    const TimelineDocument document = buildTimelineDocument(
        {clip("a", "m", -1, 4000), clip("b", "m", -1, 3000), clip("c", "m", 7000, 2000)});
    EXPECT_EQ(document.clips()[0].atMs, 0);
    EXPECT_EQ(document.clips()[1].atMs, 4000);
    EXPECT_EQ(document.clips()[2].atMs, 7000);
    EXPECT_EQ(timelineDuration(document), 9000);
}

TEST(BuildTimelineDocument, PlacementRunsOverEveryTrack) {
    // The audio clip is alone on a1, yet it starts at 1000 + 4000 = 5000, after the video clip on
    // another track.
    const TimelineDocument document = buildTimelineDocument(
        {clip("v", "m", 1000, 4000), clip("s", "snd", -1, 1000, "a1", ClipKind::audio)});
    EXPECT_EQ(document.clips()[1].atMs, 5000);
}

TEST(BuildTimelineDocument, DerivesOneMediaItemPerAssetFromItsClips) {
    TimelineClip first = clip("a", "m", 0, 3000);
    TimelineClip second = clip("b", "m", 3000, 5000);
    second.label = "second";
    // Clips a and b share asset "m" and give one item, listed at its first use, with the label and
    // the 5000 ms end of b. The text clip adds no item.
    const TimelineDocument document =
        buildTimelineDocument({first, textClip("t", 9000, 1000), clip("o", "other", 0, 100, "v2"), second});
    ASSERT_EQ(document.assets().size(), 2u);
    EXPECT_EQ(document.assets()[0], (ProjectAsset{"m", "second", "", 5000, ClipKind::video}));
    EXPECT_EQ(document.assets()[1].id, "other");
}

TEST(BuildTimelineDocument, AnUnplacedClipPastTheLimitIsRefusedNotOverflowed) {
    // This clip would end 995 ms past the int64 maximum, and b has to be placed after that end.
    // The sum must be caught before it wraps, since a wrapped value could look like a valid
    // position.
    TimelineClip huge = clip("a", "m", std::numeric_limits<std::int64_t>::max() - 5, 1000);
    EXPECT_THROW(buildTimelineDocument({huge, clip("b", "m", -1, 1000)}), FormatError);
}

TEST(CopyTimelineWith, RebuildsAnEqualDocumentAndKeepsTheOldOneOnRefusal) {
    const TimelineDocument document = test::simpleParts().build();
    EXPECT_EQ(copyTimelineWith(document), document);
    // copyClipWith accepts the volume of 2.0; the check comes when copyTimelineWith rebuilds the
    // document. replacedAt hands back a new list, so the original clip still reads 1.0 afterwards.
    const auto broken = document.clips().replacedAt(0, copyClipWith(document.clips()[0], {.volume = 2.0}));
    EXPECT_THROW(copyTimelineWith(document, {.clips = broken}), FormatError);
    EXPECT_EQ(document.clips()[0].volume, 1.0);
}

TEST(CopyClipWith, NeverChangesIdentity) {
    const TimelineClip original = clip("a", "m", 0, 1000);
    // The change set names only the fields to replace; the others, such as endMs, come from the
    // original.
    const TimelineClip copy =
        copyClipWith(original, {.trackId = "v2", .atMs = 50, .opacity = 0.5, .text = "x"});
    EXPECT_EQ(copy.id, "a");
    EXPECT_EQ(copy.assetId, "m");
    EXPECT_EQ(copy.label, original.label);
    EXPECT_EQ(copy.kind, ClipKind::video);
    EXPECT_EQ(copy.trackId, "v2");
    EXPECT_EQ(copy.atMs, 50);
    EXPECT_EQ(copy.opacity, 0.5);
    EXPECT_EQ(copy.endMs, 1000);
}

TEST(TimelineDuration, IsTheLatestEndOverTracks) {
    test::DocumentParts parts;
    parts.assets = {asset("m", 20000)};
    // Clip a ends at 9000, while b starts earlier but ends at 12000 on the other track, so the
    // latest start does not decide the duration.
    parts.clips = {clip("a", "m", 5000, 4000), clip("b", "m", 2000, 10000, "v2")};
    EXPECT_EQ(timelineDuration(parts.build()), 12000);
}

TEST(EncodedSize, EqualsTheLengthOfTheEncodedText) {
    test::DocumentParts parts = test::heavyParts(3);
    // The accent takes two bytes in UTF-8, and the quotes and line break need escapes, so counting
    // characters of the raw text would give the wrong size.
    parts.clips.push_back(textClip("t", 0, 500, "Caf\xC3\xA9 \"cr\xC3\xA8me\"\n"));
    parts.clips.back().trackId = "v2";
    parts.folders = {{"f", "Plans", ""}};
    const TimelineDocument document = parts.build();
    EXPECT_EQ(document.encodedSize(), static_cast<std::int64_t>(encodeTimelineJson(document).size()));
    // The copy must account for its changed clip and not carry over the size of its source:
    // 0.123456789 takes eleven characters where 0.5 takes three.
    const auto changed = copyTimelineWith(
        document,
        {.clips = document.clips().replacedAt(1, copyClipWith(document.clips()[1], {.x = 0.123456789}))});
    EXPECT_EQ(changed.encodedSize(), static_cast<std::int64_t>(encodeTimelineJson(changed).size()));
}

TEST(RequireUnlockedClipTrack, ReplacesTheClipUnlessATrackIsLocked) {
    test::DocumentParts parts = test::simpleParts();
    const TimelineDocument document = parts.build();
    const TimelineClip moved = copyClipWith(document.clips()[0], {.opacity = 0.25});
    EXPECT_EQ(requireUnlockedClipTrack(document, moved).clips()[0].opacity, 0.25);

    // The move goes from v1 to v2, and a lock on either one refuses it: the track the clip leaves
    // matters as much as the one it enters.
    for (const char* locked : {"v1", "v2"}) {
        test::DocumentParts lockedParts = parts;
        for (auto& track : lockedParts.tracks) track.locked = track.id == locked;
        const TimelineDocument lockedDocument = lockedParts.build();
        const TimelineClip toV2 = copyClipWith(lockedDocument.clips()[0], {.trackId = "v2", .atMs = 8000});
        try {
            requireUnlockedClipTrack(lockedDocument, toV2);
            ADD_FAILURE() << "locked " << locked << " accepted";
        } catch (const FormatError& error) {
            EXPECT_STREQ(error.what(), "Déverrouillez la piste avant de modifier ce clip.");
        }
    }
    // The replacement is matched by id, so a clip the document does not hold is a failed lookup,
    // not a FormatError.
    EXPECT_THROW(requireUnlockedClipTrack(document, clip("nope", "m1", 0, 10)), std::out_of_range);
}

TEST(TrackById, FindsTheFirstAndFailsOnAnAbsentId) {
    const TimelineDocument document = buildTimelineDocument({});
    EXPECT_EQ(trackById(document, "a1").label, "A1");
    // An absent id throws; no default track is returned in its place.
    EXPECT_THROW(trackById(document, "zz"), std::out_of_range);
}

}  // namespace
}  // namespace kavro
