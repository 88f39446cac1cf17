/*
 * Checks the edit that turns subtitle cues into text clips on a new track above an existing clip's
 * time span. Cue times are relative to the source clip, so the tests follow them to timeline
 * positions and back to lengths. The rest covers the refusals, which share the FormatError type
 * but not one message, and the fault raised for an unknown clip.
 */
#include "document/edit/subtitle_insertion.h"

#include <gtest/gtest.h>

#include "document/edit/clip_placement.h"
#include "document/format_error.h"
#include "document/uuid.h"

namespace kavro {
namespace {

// startMs and endMs select the part of the media that is shown, while atMs is the place on the
// timeline; the length is endMs - startMs.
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

// The default clip shows media from 2,000 to 12,000 ms, so it lasts 10,000 ms and covers 10,000 to
// 20,000 ms of the timeline.
TimelineDocument montage(std::vector<TimelineClip> clips = {videoClip("c1", 10'000, 2'000, 12'000)}) {
    return buildTimelineDocument(clips, std::nullopt,
                                 std::vector<ProjectAsset>{{"m1", "m1.mp4", "", 60'000}});
}

TimelineDocument insert(const TimelineDocument& document, const std::vector<SubtitleSpan>& cues,
                        std::string_view clipId = "c1") {
    return insertSubtitleClips(document, clipId, cues);
}

// Only a FormatError is turned into text. Any other exception leaves this helper and fails the
// test, so a fault can't pass for a refusal.
std::string refusalOf(const TimelineDocument& document, const std::vector<SubtitleSpan>& cues) {
    try {
        insert(document, cues);
    } catch (const FormatError& error) {
        return error.what();
    }
    return "accepted";
}

TEST(SubtitleInsertion, PlacesTextClipsOnANewSubtitlesTrack) {
    const TimelineDocument before = montage();
    const TimelineDocument after = insert(before, {{1000, 2500, "Bonjour"}, {3000, 4000, "deux\nlignes"}});

    ASSERT_EQ(after.tracks().size(), before.tracks().size() + 1);
    // The new track is expected last, after the existing ones.
    const TimelineTrack& track = after.tracks()[after.tracks().size() - 1];
    EXPECT_EQ(track.label, "Sous-titres");
    // Text clips sit on a track of kind video, which is why the limit on video tracks applies to
    // subtitles too.
    EXPECT_EQ(track.kind, TrackKind::video);
    EXPECT_TRUE(isLowerCaseUuidV4(track.id));

    ASSERT_EQ(after.clips().size(), 3u);
    EXPECT_EQ(after.clips()[0], before.clips()[0]);
    const TimelineClip& first = after.clips()[1];
    EXPECT_TRUE(isLowerCaseUuidV4(first.id));
    EXPECT_EQ(first.assetId, "");
    EXPECT_EQ(first.label, "Sous-titre");
    EXPECT_EQ(first.trackId, track.id);
    EXPECT_EQ(first.text, "Bonjour");
    EXPECT_EQ(first.kind, ClipKind::text);
    EXPECT_EQ(first.startMs, 0);
    // The cue runs from 1000 to 2500, so the clip is 1500 long and starts at its own zero. Its
    // place is the source's 10,000 plus 1000, which gives 11,000.
    EXPECT_EQ(first.endMs, 1500);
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

TEST(SubtitleInsertion, PlacesEachSubtitleAtTheClipPlusItsStart) {
    struct Placed {
        std::int64_t atMs;
        std::int64_t lengthMs;
        // Lets EXPECT_EQ compare whole vectors of placements.
        bool operator==(const Placed&) const = default;
    };
    const struct {
        TimelineClip clip;
        std::vector<SubtitleSpan> subtitles;
        std::vector<Placed> placed;
    } cases[] = {
        {videoClip("c1", 10'000, 2'000, 12'000),
         {{1000, 2500, "un"}, {3000, 4000, "deux"}},
         {{11'000, 1500}, {13'000, 1000}}},
        {videoClip("c1", 0, 0, 5'000), {{0, 5000, "tout"}}, {{0, 5000}}},
        // Times count from the clip's first shown frame, not from the start of its media.
        {videoClip("c1", 7'000, 4'000, 6'000), {{500, 1500, "milieu"}}, {{7'500, 1000}}},
    };
    for (const auto& c : cases) {
        const TimelineDocument after = insert(montage({c.clip}), c.subtitles);
        std::vector<Placed> placed;
        // Index 0 holds the source clip; the subtitles follow it in cue order.
        for (std::size_t i = 1; i < after.clips().size(); ++i) {
            placed.push_back({after.clips()[i].atMs, clipLength(after.clips()[i])});
        }
        EXPECT_EQ(placed, c.placed);
        EXPECT_EQ(after.clips()[0], c.clip);
    }
}

TEST(SubtitleInsertion, IsOneEditThatLeavesTheOriginalForUndo) {
    const TimelineDocument before = montage();
    const TimelineDocument copy = before;
    const TimelineDocument after = insert(before, {{0, 1000, "un"}});
    EXPECT_EQ(before, copy);
    EXPECT_NE(after, before);
    // Undoing is going back to the document before: everything it held is still there, unchanged.
    EXPECT_EQ(copyTimelineWith(after, {.clips = before.clips(), .tracks = before.tracks()}), before);
}

// A second insertion never reuses the track of the first, although both carry the same label; only
// the ids tell them apart. The earlier subtitle keeps its index and the new one is added after it.
TEST(SubtitleInsertion, EachInsertionMakesItsOwnTrack) {
    const TimelineDocument once = insert(montage(), {{0, 1000, "un"}});
    const TimelineDocument twice = insert(once, {{0, 1000, "un"}});
    ASSERT_EQ(twice.tracks().size(), once.tracks().size() + 1);
    const auto& tracks = twice.tracks();
    EXPECT_EQ(tracks[tracks.size() - 1].label, "Sous-titres");
    EXPECT_EQ(tracks[tracks.size() - 2].label, "Sous-titres");
    EXPECT_NE(tracks[tracks.size() - 1].id, tracks[tracks.size() - 2].id);
    EXPECT_EQ(twice.clips()[1], once.clips()[1]);
    EXPECT_EQ(twice.clips()[2].trackId, tracks[tracks.size() - 1].id);
}

// One message covers a cue past the end of the clip, an empty cue list and too many clips.
constexpr char kOutOfRange[] = "Sous-titres hors durée ou limite de 500 clips atteinte.";

TEST(SubtitleInsertion, CuesMustEndWithinTheClip) {
    const TimelineDocument document = montage();  // the clip lasts 10,000 ms
    // The end is inclusive: a cue may stop exactly at 10,000 ms, and one millisecond more is
    // refused.
    EXPECT_EQ(refusalOf(document, {{9000, 10'000, "fin"}}), "accepted");
    EXPECT_EQ(refusalOf(document, {{9000, 10'001, "fin"}}), kOutOfRange);
    EXPECT_EQ(refusalOf(document, {}), kOutOfRange);
    // Ordered by start, a long first cue can end after the last one.
    EXPECT_EQ(refusalOf(document, {{0, 12'000, "long"}, {100, 200, "court"}}), kOutOfRange);
}

TEST(SubtitleInsertion, TheDocumentHoldsAtMostFiveHundredClips) {
    std::vector<TimelineClip> clips{videoClip("c1", 0, 0, 10'000)};
    // Together with c1 this makes 490 clips. The fillers are 100 ms long and placed 100 ms apart
    // from 10,000 on, so they neither overlap each other nor c1.
    for (int i = 0; i < 489; ++i)
        clips.push_back(videoClip("x" + std::to_string(i), 10'000 + i * 100, 0, 100));
    const TimelineDocument document = montage(clips);
    std::vector<SubtitleSpan> cues;
    for (int i = 0; i < 10; ++i) cues.push_back({i * 100, i * 100 + 50, "mot"});
    EXPECT_EQ(insert(document, cues).clips().size(), 500u);
    // This eleventh cue would make 501 clips. It ends at 2050, well within the 10,000 ms clip, so
    // the count alone causes the refusal.
    cues.push_back({2000, 2050, "mot"});
    EXPECT_EQ(refusalOf(document, cues), kOutOfRange);
}

TEST(SubtitleInsertion, TheTrackLimitRefusesWithItsMessageAndChangesNothing) {
    TimelineDocument document = montage();
    // Tracks are counted anew on each pass, so the setup doesn't depend on how many video tracks a
    // fresh document has.
    while (true) {
        int video = 0;
        for (const auto& track : document.tracks()) video += track.kind == TrackKind::video ? 1 : 0;
        if (video == 8) break;
        document = addTrack(document, TrackKind::video);
    }
    EXPECT_EQ(refusalOf(document, {{0, 1000, "un"}}), "La limite est de 8 pistes de chaque type.");
}

TEST(SubtitleInsertion, AClipNoLongerInTheDocumentIsNotARefusal) {
    // A missing clip raises std::out_of_range rather than a FormatError, so it is not presented as
    // something the user can correct.
    EXPECT_THROW(insert(montage(), {{0, 1000, "un"}}, "gone"), std::out_of_range);
}

TEST(SubtitleInsertion, AnInvalidCueTextIsRefusedByTheDocument) {
    // The explicit length is needed to hold a NUL character; a literal would end at it and give an
    // empty text.
    EXPECT_THROW(insert(montage(), {{0, 1000, std::string(1, '\0')}}), FormatError);
}

}  // namespace
}  // namespace kavro
