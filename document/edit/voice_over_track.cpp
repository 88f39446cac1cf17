/*
 * Places a generated voice over a clip: the source is checked, an audio track is added, and the
 * muted source, the voice clip and its media item are then written into one new document.
 */
#include "document/edit/voice_over_track.h"

#include "document/edit/clip_placement.h"
#include "document/edit/edit_support.h"
#include "document/format_error.h"

namespace kavro {

const TimelineClip& voiceOverSource(const TimelineDocument& document, std::string_view clipId) {
    // The null test must come first, because the track lookup reads the clip. The returned
    // reference points into the document's clips, so the document has to outlive its use.
    const TimelineClip* clip = findById(document.clips(), clipId);
    if (!clip || trackById(document, clip->trackId).locked) {
        throw FormatError("Déverrouillez la piste source avant d’ajouter la voix et d’atténuer son audio.");
    }
    return *clip;
}

TimelineDocument addVoiceOverTrack(const TimelineDocument& document, std::string_view sourceClipId,
                                   const ProjectAsset& voice) {
    const TimelineClip source = voiceOverSource(document, sourceClipId);
    // Raises its own refusal at the track limit. The new track is the last in the list, which is
    // where its id is read below.
    const TimelineDocument withTrack = addTrack(document, TrackKind::audio);
    TimelineClip voiceClip = newTimelineClip();
    voiceClip.assetId = voice.id;
    voiceClip.label = voice.label;
    voiceClip.trackId = withTrack.tracks()[withTrack.tracks().size() - 1].id;
    voiceClip.kind = ClipKind::audio;
    voiceClip.startMs = 0;
    voiceClip.endMs = voice.durationMs;
    // With a source at 1000 and a voice of 2900 ms, the voice covers 1000 to 3900 on the timeline.
    voiceClip.atMs = source.atMs;
    const SharedList<TimelineClip> clips =
        withTrack.clips()
            .replacedAt(clipIndexById(withTrack.clips(), sourceClipId), copyClipWith(source, {.volume = 0.0}))
            .appended(std::move(voiceClip));
    // The media item joins in the same change as the clip that refers to it by id.
    return copyTimelineWith(withTrack, {.clips = clips, .assets = withTrack.assets().appended(voice)});
}

}  // namespace kavro
