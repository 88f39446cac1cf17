#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "document/timeline_document.h"

namespace kavro {

// Where a file dropped on the editor lands: a track (none for a zone that creates a track), a time
// (at least 0) and whether the zone creates a new track.
struct MediaDropTarget {
    std::optional<std::string> trackId;
    std::int64_t timeMs = 0;
    bool newTrack = false;

    bool operator==(const MediaDropTarget&) const = default;
};

// The one placement rule of every drop, import and move: audio goes onto audio tracks; video, images
// and text onto video tracks.
TrackKind trackKindFor(ClipKind kind);
// A track takes a clip of that kind when it is of the kind's track kind and not locked.
bool acceptsClipKind(const TimelineTrack& track, ClipKind kind);

// The first start at or after `requestedMs` (negative counts as 0) where a clip of `lengthMs` overlaps
// no clip of the track, the excluded clip aside. Clips that only touch do not overlap.
std::int64_t firstFreeStartOnTrack(const TimelineDocument& document, std::string_view trackId,
                                   std::int64_t requestedMs, std::int64_t lengthMs,
                                   std::optional<std::string_view> excludedClipId = std::nullopt);

// The largest clip end of the track; 0 for an empty track.
std::int64_t trackEnd(const TimelineDocument& document, std::string_view trackId);

// Puts the media item in the media items (replacing one with its id, at the end) and, when `place`,
// a clip of it on the given track (or the first unlocked track of its kind) at the given time (or
// the track's end), moved to the first free place from there.
TimelineDocument addAssetToTimeline(const TimelineDocument& document, const ProjectAsset& asset,
                                    std::optional<std::string> trackId = std::nullopt,
                                    std::optional<std::int64_t> atMs = std::nullopt, bool place = true);

// Appends a track of that kind labelled one above the highest number of its kind (V1, V2, V7 -> V8).
TimelineDocument addTrack(const TimelineDocument& document, TrackKind kind);

// Places a just-imported media item at the drop target, when the item is of the kind its file's
// extension promised; otherwise where a plain import would put it.
TimelineDocument placeDroppedAsset(const TimelineDocument& document, std::string_view assetId,
                                   ClipKind expectedKind, const std::optional<MediaDropTarget>& target);

// A drop on a zone that creates a track: a track of the kind's track kind is appended, then the clip
// with `clipId` moved onto it at `timeMs`, or else a clip of the media item `assetId` placed there.
// A clip or media item that left the project is a fault (std::out_of_range).
//
//   before:  V1 [== a ==]            after (a dropped at t):  V1
//                                                              V2 ---t[== a ==]
TimelineDocument dropOnNewTrack(const TimelineDocument& document, ClipKind kind,
                                const std::optional<std::string>& clipId,
                                const std::optional<std::string>& assetId, std::int64_t timeMs);

// Moves the clip to the track at the first free time at or after `timeMs`, after resetting the
// transitions that touch it.
//
//   before:  V1  [ a ]                    move a to V2 at t (b there):  V1
//            V2   --t-[ b ]                                             V2   --t-[ b ][ a ]
TimelineDocument moveClipTo(const TimelineDocument& document, std::string_view clipId,
                            const std::string& trackId, std::int64_t timeMs);

// The text tool: a 5 s "Votre texte" clip at the playhead on the last video track, or on a new one
// when that track is locked, hidden or busy there.
TimelineDocument addTextClip(const TimelineDocument& document, std::int64_t playheadMs);

// A clip with the defaults of a new clip and a new id.
TimelineClip newTimelineClip();

}  // namespace kavro
