/*
 * Returns a new document with one text clip per cue on a newly added track; the document passed in
 * is taken as const. insertSubtitleClips finds the clip and checks the limits before it calls
 * addTrack, so a request refused there never gets a track. Cue times count from the start of the
 * clip and become timeline positions by adding its atMs.
 */
#include "speech/subtitles/subtitle_insertion.h"

#include <algorithm>
#include <stdexcept>

#include "document/format_error.h"
#include "document/uuid.h"

namespace kavro {
namespace {

constexpr std::size_t kMaxClips = 500;

const TimelineClip& clipWithId(const TimelineDocument& document, std::string_view clipId) {
    const auto& clips = document.clips();
    const auto found =
        std::find_if(clips.begin(), clips.end(), [&](const TimelineClip& c) { return c.id == clipId; });
    if (found == clips.end()) throw std::out_of_range("subtitle insertion: no clip with that id");
    return *found;
}

void requireRoomFor(const TimelineDocument& document, const TimelineClip& clip,
                    const std::vector<SubtitleCue>& cues) {
    // Cues are ordered by start only, so the latest end is not always the last cue's.
    const auto latestEnd = [&] {
        std::int64_t end = 0;
        for (const auto& cue : cues) end = std::max(end, cue.endMs);
        return end;
    };
    // The sum is the count after insertion: 498 clips and 2 cues pass, 498 and 3 do not. Refusing
    // an empty list avoids adding a track with nothing on it.
    if (cues.empty() || latestEnd() > clipLength(clip) || document.clips().size() + cues.size() > kMaxClips) {
        throw FormatError("Sous-titres hors durée ou limite de 500 clips atteinte.");
    }
}

TimelineClip subtitleClip(const SubtitleCue& cue, const std::string& trackId, std::int64_t clipAtMs) {
    TimelineClip clip;
    clip.id = newUuidV4();
    clip.label = "Sous-titre";
    clip.trackId = trackId;
    clip.text = cue.text.toStdString();
    clip.kind = ClipKind::text;
    // The clip's own range starts at 0 and atMs carries the position: a cue of 1000–3000 in a clip
    // at 5000 gets endMs 2000 and atMs 6000.
    clip.startMs = 0;
    clip.endMs = cue.endMs - cue.startMs;
    clip.atMs = clipAtMs + cue.startMs;
    clip.x = 0.5;
    clip.y = 0.88;
    clip.fontSize = 48;
    return clip;
}

}  // namespace

TimelineDocument insertSubtitleClips(const TimelineDocument& document, std::string_view clipId,
                                     const std::vector<SubtitleCue>& cues, const AddTrackEdit& addTrack) {
    const TimelineClip& clip = clipWithId(document, clipId);
    requireRoomFor(document, clip, cues);
    const TimelineDocument withTrack = addTrack(document, TrackKind::video);
    // Relies on addTrack putting the new track last; otherwise an existing track would be
    // relabelled and receive the clips.
    const std::size_t last = withTrack.tracks().size() - 1;
    const TimelineTrack track = copyTrackWith(withTrack.tracks()[last], {.label = "Sous-titres"});
    SharedList<TimelineClip> clips = withTrack.clips();
    for (const auto& cue : cues) clips = clips.appended(subtitleClip(cue, track.id, clip.atMs));
    return copyTimelineWith(withTrack,
                            {.clips = clips, .tracks = withTrack.tracks().replacedAt(last, track)});
}

}  // namespace kavro
