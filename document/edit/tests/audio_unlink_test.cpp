/*
 * Checks that unlinking a video's audio mutes the video and puts an audio clip with the same times
 * and sound settings on an audio track. The tests share one video clip and vary what stands in the
 * way: a busy track, a locked track, a clip with no sound left to unlink.
 */
#include "document/edit/audio_unlink.h"

#include <gtest/gtest.h>

#include "document/edit/tests/edit_test_support.h"

namespace kavro {
namespace {

using test::clip;

test::DocumentParts videoWithSound() {
    test::DocumentParts parts = test::emptyParts();
    // On the timeline the clip covers 10000 .. 14000 and plays source 2000 .. 6000. The source
    // start differs from both 0 and the position, so mixing up the two times would show.
    parts.clips = {clip("v", "m1", 10000, 4000)};
    parts.clips[0].startMs = 2000;
    parts.clips[0].endMs = 6000;
    parts.clips[0].volume = 0.8;
    parts.clips[0].fadeInMs = 100;
    return parts;
}

TEST(UnlinkClipAudio, MutesTheVideoAndPlacesItsSoundOnTheFirstFreeAudioTrack) {
    test::DocumentParts parts = videoWithSound();
    // Covers 9000 .. 11000 on a1 and so overlaps the video's first second, which leaves a2 as the
    // first free track.
    parts.clips.push_back(clip("busy", "s1", 9000, 2000, "a1", ClipKind::audio));
    const TimelineDocument result = unlinkClipAudio(parts.build(), "v", "n1");
    ASSERT_EQ(result.clips().size(), 3u);
    EXPECT_EQ(result.clips()[0].volume, 0.0);
    const TimelineClip& sound = result.clips()[2];
    EXPECT_EQ(sound.kind, ClipKind::audio);
    EXPECT_EQ(sound.assetId, "n1");
    EXPECT_EQ(sound.trackId, "a2");
    EXPECT_EQ(sound.startMs, 2000);
    EXPECT_EQ(sound.endMs, 6000);
    EXPECT_EQ(sound.atMs, 10000);
    EXPECT_EQ(sound.volume, 0.8);
    EXPECT_EQ(sound.fadeInMs, 100);
    const ProjectAsset& item = result.assets()[result.assets().size() - 1];
    EXPECT_EQ(item.id, "n1");
    EXPECT_EQ(item.kind, ClipKind::audio);
    // The new media item is 10000 long, not the 4000 that the clip plays of it.
    EXPECT_EQ(item.durationMs, 10000);
}

TEST(UnlinkClipAudio, AddsAnAudioTrackWhenEveryAudioTrackIsBusyOrLocked) {
    test::DocumentParts parts = videoWithSound();
    parts.clips.push_back(clip("busy", "s1", 9000, 2000, "a1", ClipKind::audio));
    // a1 is busy and a2 locked, so neither can take the sound.
    const TimelineDocument result = unlinkClipAudio(test::withLockedTrack(parts, "a2"), "v", "n1");
    const TimelineTrack& added = result.tracks()[result.tracks().size() - 1];
    EXPECT_EQ(added.label, "A3");
    EXPECT_EQ(result.clips()[2].trackId, added.id);
}

TEST(UnlinkClipAudio, Refusals) {
    test::DocumentParts muted = videoWithSound();
    // Volume 0 is also what unlinking leaves on the video, so a second unlink of the same clip
    // meets this refusal.
    muted.clips[0].volume = 0.0;
    EXPECT_EQ(test::refusalOf([&] { return unlinkClipAudio(muted.build(), "v", "n1"); }),
              "Sélectionnez une vidéo avec son audio encore lié.");
    test::DocumentParts sound = test::emptyParts();
    sound.clips = {clip("s", "s1", 0, 1000, "a1", ClipKind::audio)};
    EXPECT_EQ(test::refusalOf([&] { return unlinkClipAudio(sound.build(), "s", "n1"); }),
              "Sélectionnez une vidéo avec son audio encore lié.");
    EXPECT_EQ(test::refusalOf(
                  [&] { return unlinkClipAudio(test::withLockedTrack(videoWithSound(), "v1"), "v", "n1"); }),
              "Déverrouillez la piste vidéo.");
}

}  // namespace
}  // namespace kavro
