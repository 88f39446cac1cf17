/*
 * Splits a video clip's sound into an audio clip of its own and mutes the original. The checks
 * come first, then a track is chosen or added, and the clips and media items are replaced together
 * in one copy of the document.
 */
#include "document/edit/audio_unlink.h"

#include <algorithm>

#include "document/edit/clip_placement.h"
#include "document/edit/edit_support.h"
#include "document/format_error.h"

namespace kavro {
namespace {

// The first unlocked audio track (hidden ones too) where the clip fits exactly at its own time.
const TimelineTrack* audioTrackFreeFor(const TimelineDocument& document, const TimelineClip& clip) {
    for (const auto& track : document.tracks()) {
        if (track.kind != TrackKind::audio || track.locked) continue;
        if (firstFreeStartOnTrack(document, track.id, clip.atMs, clipLength(clip)) == clip.atMs)
            return &track;
    }
    return nullptr;
}

}  // namespace

TimelineDocument unlinkClipAudio(const TimelineDocument& document, std::string_view clipId,
                                 const std::string& newAssetId) {
    const std::size_t index = clipIndexById(document.clips(), clipId);
    const TimelineClip video = document.clips()[index];
    // A volume of 0 counts as already unlinked, so running this twice on one clip is refused.
    if (video.kind != ClipKind::video || video.volume == 0.0) {
        throw FormatError("Sélectionnez une vidéo avec son audio encore lié.");
    }
    if (trackById(document, video.trackId).locked) throw FormatError("Déverrouillez la piste vidéo.");
    const TimelineTrack* free = audioTrackFreeFor(document, video);
    const TimelineDocument base = free != nullptr ? document : addTrack(document, TrackKind::audio);
    // Takes the last track as the new one, which relies on addTrack appending it.
    const std::string trackId = free != nullptr ? free->id : base.tracks()[base.tracks().size() - 1].id;

    // Copying the whole media item keeps its remaining fields; the id and kind alone differ.
    ProjectAsset sound = assetById(document, video.assetId);
    sound.id = newAssetId;
    sound.kind = ClipKind::audio;

    TimelineClip audio = newTimelineClip();
    audio.assetId = newAssetId;
    audio.label = video.label;
    audio.trackId = trackId;
    audio.kind = ClipKind::audio;
    audio.startMs = video.startMs;
    audio.endMs = video.endMs;
    audio.atMs = video.atMs;
    audio.fadeInMs = video.fadeInMs;
    audio.fadeOutMs = video.fadeOutMs;
    audio.volume = video.volume;

    // `index` was found in `document`, so this relies on addTrack leaving the clips in place.
    // `video` itself stays unmuted, and the audio clip has already taken its volume.
    const auto clips =
        base.clips().replacedAt(index, copyClipWith(video, {.volume = 0.0})).appended(std::move(audio));
    return copyTimelineWith(base, {.clips = clips, .assets = base.assets().appended(std::move(sound))});
}

}  // namespace kavro
