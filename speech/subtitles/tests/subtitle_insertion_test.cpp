/*
 * Checks that inserting cues over a clip gives a new document with one more track and one text
 * clip per cue, and leaves the document passed in unchanged. Every insertion goes through
 * `insert`, which hands `appendTrack` to the tested function as the way to make a track, so the
 * track limit is reached through the same path. Refusals for the user are compared by message; a
 * missing clip surfaces as a different exception.
 */
#include "speech/subtitles/subtitle_insertion.h"

#include <gtest/gtest.h>

#include "document/format_error.h"
#include "document/uuid.h"

namespace kavro {
namespace {

// Stands in for the editing library's addTrack: appends "V<n>" with a new id, at most 8 video tracks.
TimelineDocument appendTrack(const TimelineDocument& document, TrackKind kind) {
    int count = 0;
    for (const auto& track : document.tracks()) count += track.kind == kind ? 1 : 0;
    // Checked before adding: with 7 tracks of the kind the eighth is still made, with 8 the call
    // throws.
    if (count >= 8) throw FormatError("La limite est de 8 pistes de chaque type.");
    TimelineTrack track{newUuidV4(), "V" + std::to_string(count + 1), kind};
    return copyTimelineWith(document, {.tracks = document.tracks().appended(track)});
}

// The timeline position comes first, then the range within the source; the clip lasts endMs −
// startMs. The asset id must stay the one `montage` declares.
TimelineClip videoClip(std::string id, std::int64_t atMs, std::int64_t startMs, std::int64_t endMs) {
    TimelineClip clip;
    clip.id = std::move(id);
    clip.assetId = "m1";
    clip.label = "Interview";
    clip.trackId = "v1";
    clip.startMs = startMs;
    clip.endMs = endMs;
    clip.atMs = atMs;
    return clip;
}

// The default clip sits at 10,000 on the timeline and plays 2,000 to 12,000 of its source, so it
// lasts 10,000 ms. Position and source start differ, which lets the tests notice if one is used
// for the other.
TimelineDocument montage(std::vector<TimelineClip> clips = {videoClip("c1", 10'000, 2'000, 12'000)}) {
    return buildTimelineDocument(clips, std::nullopt,
                                 std::vector<ProjectAsset>{{"m1", "m1.mp4", "", 60'000}});
}

TimelineDocument insert(const TimelineDocument& document, const std::vector<SubtitleCue>& cues,
                        std::string_view clipId = "c1") {
    return insertSubtitleClips(document, clipId, cues, appendTrack);
}

// Only the message matters here, so the resulting document is dropped. std::out_of_range is not
// caught and would fail the calling test.
std::string refusalOf(const TimelineDocument& document, const std::vector<SubtitleCue>& cues) {
    try {
        insert(document, cues);
    } catch (const FormatError& error) {
        return error.what();
    }
    return "accepted";
}

TEST(SubtitleInsertion, PlacesTextClipsOnANewSubtitlesTrack) {
    const TimelineDocument before = montage();
    const TimelineDocument after =
        insert(before, {{1000, 2500, u"Bonjour"_qs}, {3000, 4000, u"deux\nlignes"_qs}});

    ASSERT_EQ(after.tracks().size(), before.tracks().size() + 1);
    // The new track is expected at the end of the list, after those already there.
    const TimelineTrack& track = after.tracks()[after.tracks().size() - 1];
    EXPECT_EQ(track.label, "Sous-titres");
    EXPECT_EQ(track.kind, TrackKind::video);
    EXPECT_TRUE(isLowerCaseUuidV4(track.id));

    ASSERT_EQ(after.clips().size(), 3u);
    EXPECT_EQ(after.clips()[0], before.clips()[0]);
    const TimelineClip& first = after.clips()[1];
    EXPECT_TRUE(isLowerCaseUuidV4(first.id));
    // A text clip refers to no media.
    EXPECT_EQ(first.assetId, "");
    EXPECT_EQ(first.label, "Sous-titre");
    EXPECT_EQ(first.trackId, track.id);
    EXPECT_EQ(first.text, "Bonjour");
    EXPECT_EQ(first.kind, ClipKind::text);
    // The clip's own range starts at 0 and keeps only the cue's length: 2,500 − 1,000 = 1,500.
    EXPECT_EQ(first.startMs, 0);
    EXPECT_EQ(first.endMs, 1500);
    // Cue times count from the clip's place on the timeline: 10,000 + 1,000. The clip's source
    // start of 2,000 plays no part.
    EXPECT_EQ(first.atMs, 11'000);
    EXPECT_EQ(first.x, 0.5);
    EXPECT_EQ(first.y, 0.88);
    EXPECT_EQ(first.fontSize, 48);
    EXPECT_EQ(first.fadeInMs + first.fadeOutMs, 0);
    EXPECT_EQ(first.volume, 1.0);
    EXPECT_EQ(first.opacity, 1.0);
    EXPECT_EQ(first.scale, 1.0);
    EXPECT_EQ(first.rotation, 0.0);
    EXPECT_EQ(first.animation, ClipAnimation{});
    EXPECT_EQ(first.grade, ColorGrade{});
    EXPECT_EQ(first.mask, ClipMask{});
    EXPECT_EQ(first.transition, ClipTransition{});
    EXPECT_EQ(after.clips()[2].text, "deux\nlignes");
    EXPECT_EQ(after.clips()[2].atMs, 13'000);
    EXPECT_NE(after.clips()[2].id, first.id);
}

TEST(SubtitleInsertion, IsOneEditThatLeavesTheOriginalForUndo) {
    const TimelineDocument before = montage();
    // Taken before the insertion, so a change made in place to `before` would show in the
    // comparison.
    const TimelineDocument copy = before;
    const TimelineDocument after = insert(before, {{0, 1000, u"un"_qs}});
    EXPECT_EQ(before, copy);
    EXPECT_NE(after, before);
    // Undoing is going back to the document before: everything it held is still there, unchanged.
    EXPECT_EQ(copyTimelineWith(after, {.clips = before.clips(), .tracks = before.tracks()}), before);
}

TEST(SubtitleInsertion, EachInsertionMakesItsOwnTrack) {
    const TimelineDocument once = insert(montage(), {{0, 1000, u"un"_qs}});
    const TimelineDocument twice = insert(once, {{0, 1000, u"un"_qs}});
    ASSERT_EQ(twice.tracks().size(), once.tracks().size() + 1);
    const auto& tracks = twice.tracks();
    EXPECT_EQ(tracks[tracks.size() - 1].label, "Sous-titres");
    EXPECT_EQ(tracks[tracks.size() - 2].label, "Sous-titres");
    EXPECT_NE(tracks[tracks.size() - 1].id, tracks[tracks.size() - 2].id);
    // Index 0 is the video clip, 1 the text clip of the first insertion and 2 that of the second.
    EXPECT_EQ(twice.clips()[1], once.clips()[1]);
    EXPECT_EQ(twice.clips()[2].trackId, tracks[tracks.size() - 1].id);
}

// One message covers an empty cue list, a cue past the clip's end and too many clips.
constexpr char kOutOfRange[] = "Sous-titres hors durée ou limite de 500 clips atteinte.";

TEST(SubtitleInsertion, CuesMustEndWithinTheClip) {
    const TimelineDocument document = montage();  // the clip lasts 10,000 ms
    // An end equal to the clip's length is allowed; one millisecond more is not.
    EXPECT_EQ(refusalOf(document, {{9000, 10'000, u"fin"_qs}}), "accepted");
    EXPECT_EQ(refusalOf(document, {{9000, 10'001, u"fin"_qs}}), kOutOfRange);
    EXPECT_EQ(refusalOf(document, {}), kOutOfRange);
    // Ordered by start, a long first cue can end after the last one.
    EXPECT_EQ(refusalOf(document, {{0, 12'000, u"long"_qs}, {100, 200, u"court"_qs}}), kOutOfRange);
}

TEST(SubtitleInsertion, TheDocumentHoldsAtMostFiveHundredClips) {
    std::vector<TimelineClip> clips{videoClip("c1", 0, 0, 10'000)};
    // With the first clip this makes 490. The fillers last 100 ms each and follow one another from
    // 10,000, so they overlap neither the first clip nor each other.
    for (int i = 0; i < 489; ++i)
        clips.push_back(videoClip("x" + std::to_string(i), 10'000 + i * 100, 0, 100));
    const TimelineDocument document = montage(clips);
    std::vector<SubtitleCue> cues;
    for (int i = 0; i < 10; ++i) cues.push_back({i * 100, i * 100 + 50, u"mot"_qs});
    EXPECT_EQ(insert(document, cues).clips().size(), 500u);
    // The document still holds 490 clips, since inserting returned a new one. An eleventh cue
    // would make 501, and as it ends well within the clip only the count can refuse it.
    cues.push_back({2000, 2050, u"mot"_qs});
    EXPECT_EQ(refusalOf(document, cues), kOutOfRange);
}

TEST(SubtitleInsertion, TheTrackLimitRefusesWithItsMessageAndChangesNothing) {
    TimelineDocument document = montage();
    // Fills up from whatever number of video tracks the montage starts with, so the test does not
    // depend on it.
    while (true) {
        int video = 0;
        for (const auto& track : document.tracks()) video += track.kind == TrackKind::video ? 1 : 0;
        if (video == 8) break;
        document = appendTrack(document, TrackKind::video);
    }
    // The message is the one `appendTrack` throws, so the insertion must let it through unaltered.
    EXPECT_EQ(refusalOf(document, {{0, 1000, u"un"_qs}}), "La limite est de 8 pistes de chaque type.");
}

TEST(SubtitleInsertion, AClipNoLongerInTheDocumentIsNotARefusal) {
    EXPECT_THROW(insert(montage(), {{0, 1000, u"un"_qs}}, "gone"), std::out_of_range);
}

TEST(SubtitleInsertion, AnInvalidCueTextIsRefusedByTheDocument) {
    // The text is one NUL character, not an empty string. The cue is built directly, so no SRT
    // parsing comes before the insertion.
    EXPECT_THROW(insert(montage(), {{0, 1000, QString(u'\0')}}), FormatError);
}

}  // namespace
}  // namespace kavro
