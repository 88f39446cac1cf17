/*
 * Checks that adding a generated voice mutes the source clip and places the voice on a fresh audio
 * track at the same moment. It also checks that the separate source check refuses in the same
 * cases as the full edit, except for the track limit, which only the edit meets.
 */
#include "document/edit/voice_over_track.h"

#include <gtest/gtest.h>

#include "document/edit/clip_placement.h"
#include "document/edit/tests/edit_test_support.h"

namespace kavro {
namespace {

// At 2900 ms the voice matches no clip of the montage: it is shorter than b (3000) and longer than
// a (1000). An end taken from the source clip would therefore be noticed.
const ProjectAsset kVoice{"voice1", "Tembrin · clip b", "", 2900, ClipKind::audio};

// V1 [a][b], A1 [s] (a video clip and its neighbour, a sound under them).
test::DocumentParts montage() {
    test::DocumentParts parts = test::emptyParts();
    parts.clips = {test::clip("a", "m1", 0, 1000), test::clip("b", "m1", 1000, 3000),
                   test::clip("s", "s1", 0, 6000, "a1", ClipKind::audio)};
    return parts;
}

TEST(VoiceOverTrack, PlaysTheVoiceOnANewAudioTrackFromTheMutedClip) {
    const struct {
        std::string sourceId;
        // The voice starts where its source starts on the timeline; a sound clip such as s can be
        // a source as well.
        std::int64_t voiceAtMs;
    } cases[] = {{"b", 1000}, {"a", 0}, {"s", 0}};
    const TimelineDocument before = montage().build();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sourceId);
        const TimelineDocument after = addVoiceOverTrack(before, c.sourceId, kVoice);

        ASSERT_EQ(after.tracks().size(), before.tracks().size() + 1);
        const TimelineTrack& track = after.tracks()[after.tracks().size() - 1];
        EXPECT_EQ(track.kind, TrackKind::audio);
        ASSERT_EQ(after.clips().size(), before.clips().size() + 1);
        for (std::size_t i = 0; i < before.clips().size(); ++i) {
            const TimelineClip& was = before.clips()[i];
            // Clips keep their order, and the source differs from before in its volume alone.
            const TimelineClip expected = was.id == c.sourceId ? copyClipWith(was, {.volume = 0.0}) : was;
            EXPECT_EQ(after.clips()[i], expected);
        }
        const TimelineClip& voice = after.clips()[before.clips().size()];
        EXPECT_EQ(voice.assetId, kVoice.id);
        EXPECT_EQ(voice.label, kVoice.label);
        EXPECT_EQ(voice.trackId, track.id);
        EXPECT_EQ(voice.kind, ClipKind::audio);
        EXPECT_EQ(voice.atMs, c.voiceAtMs);
        EXPECT_EQ(voice.startMs, 0);
        // The voice plays in full, whatever the length of the source clip.
        EXPECT_EQ(voice.endMs, kVoice.durationMs);
        EXPECT_EQ(after.assets()[after.assets().size() - 1], kVoice);
    }
}

constexpr char kUnlockSource[] =
    "Déverrouillez la piste source avant d’ajouter la voix et d’atténuer son audio.";

TEST(VoiceOverTrack, RefusesALockedOrMissingSourceAndTheTrackLimit) {
    TimelineDocument full = montage().build();
    // The montage already has two audio tracks, so six more reach the limit of eight.
    for (int i = 0; i < 6; ++i) full = addTrack(full, TrackKind::audio);
    const struct {
        TimelineDocument document;
        std::string sourceId;
        std::string refusal;
    } cases[] = {
        {test::withLockedTrack(montage(), "v1"), "b", kUnlockSource},
        {montage().build(), "gone", kUnlockSource},
        {full, "b", "La limite est de 8 pistes de chaque type."},
        {test::withLockedTrack(montage(), "a1"), "b", ""},  // another track's lock does not matter
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sourceId + " " + c.refusal);
        EXPECT_EQ(test::refusalOf([&] { return addVoiceOverTrack(c.document, c.sourceId, kVoice); }),
                  c.refusal);
        // At the track limit voiceOverSource still accepts, since it looks only at the clip and
        // its track. A caller that prepared the voice first can thus still be refused by the edit.
        const bool sourceRefused = c.refusal == kUnlockSource;
        EXPECT_EQ(test::refusalOf([&] {
                      voiceOverSource(c.document, c.sourceId);
                      // The helper expects a function that returns a document, so the unchanged
                      // one is handed back; only a raised error matters.
                      return c.document;
                  }),
                  sourceRefused ? kUnlockSource : "");
    }
}

}  // namespace
}  // namespace kavro
