/*
 * Turns a list of subtitles into text clips on a video track of their own. The limits are checked
 * before anything is built, then the track is added and labelled, the clips are appended in the
 * order given, and both lists go into one copy of the document.
 */
#include "document/edit/subtitle_insertion.h"

#include <algorithm>

#include "document/edit/clip_placement.h"
#include "document/edit/edit_support.h"
#include "document/format_error.h"

namespace kavro {
namespace {

constexpr std::size_t kMaxClips = 500;

void requireRoomFor(const TimelineDocument& document, const TimelineClip& clip,
                    const std::vector<SubtitleSpan>& subtitles) {
    // Subtitles are ordered by start only, so the latest end is not always the last one's.
    const auto latestEnd = [&] {
        std::int64_t end = 0;
        for (const auto& subtitle : subtitles) end = std::max(end, subtitle.endMs);
        return end;
    };
    // Reaching a limit exactly is allowed: 498 clips plus 2 subtitles pass, 499 plus 2 do not. An
    // empty list is refused with the same message.
    if (subtitles.empty() || latestEnd() > clipLength(clip) ||
        document.clips().size() + subtitles.size() > kMaxClips) {
        throw FormatError("Sous-titres hors durée ou limite de 500 clips atteinte.");
    }
}

TimelineClip subtitleClip(const SubtitleSpan& subtitle, const std::string& trackId, std::int64_t clipAtMs) {
    TimelineClip clip = newTimelineClip();
    clip.label = "Sous-titre";
    clip.trackId = trackId;
    clip.text = subtitle.text;
    clip.kind = ClipKind::text;
    clip.startMs = 0;
    // For a clip at 10000, a subtitle from 1000 to 2500 becomes a text clip of source 0 .. 1500
    // placed at 11000.
    clip.endMs = subtitle.endMs - subtitle.startMs;
    clip.atMs = clipAtMs + subtitle.startMs;
    clip.x = 0.5;
    clip.y = 0.88;
    clip.fontSize = 48;
    return clip;
}

}  // namespace

TimelineDocument insertSubtitleClips(const TimelineDocument& document, std::string_view clipId,
                                     const std::vector<SubtitleSpan>& subtitles) {
    const TimelineClip& clip = clipById(document, clipId);
    requireRoomFor(document, clip, subtitles);
    const TimelineDocument withTrack = addTrack(document, TrackKind::video);
    // The track just added is the last one. Only its label changes, so the clips can refer to it
    // by its id.
    const std::size_t last = withTrack.tracks().size() - 1;
    const TimelineTrack track = copyTrackWith(withTrack.tracks()[last], {.label = "Sous-titres"});
    SharedList<TimelineClip> clips = withTrack.clips();
    for (const auto& subtitle : subtitles)
        clips = clips.appended(subtitleClip(subtitle, track.id, clip.atMs));
    return copyTimelineWith(withTrack,
                            {.clips = clips, .tracks = withTrack.tracks().replacedAt(last, track)});
}

}  // namespace kavro
