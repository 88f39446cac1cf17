/*
 * Turns an import, a drop, a move or a use of the text tool into a new document and leaves the one
 * passed in as it was. Media items and moved clips get their track first and then a start from
 * firstFreeStartOnTrack, while text keeps the exact playhead time and changes track instead. An
 * edit that needs a new track calls addTrack, reads the id off the end of the returned track list
 * and carries on with that returned document, since the earlier one does not hold the track.
 */
#include "document/edit/clip_placement.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "document/checked_math.h"
#include "document/edit/clip_transitions.h"
#include "document/edit/edit_support.h"
#include "document/format_error.h"
#include "document/uuid.h"

namespace kavro {
namespace {

constexpr std::size_t kMaxTracksOfOneKind = 8;
constexpr std::int64_t kImageClipMs = 5000;
constexpr std::int64_t kTextClipMs = 5000;

// The number after one leading "V" or "A"; a label that does not then read as an integer counts 0.
std::int64_t labelNumber(const std::string& label) {
    // "V12" and "12" both read as 12, while "V3b", "VV3", a bare "V" and a number too large for 64
    // bits give 0.
    std::string_view rest = label;
    if (!rest.empty() && (rest.front() == 'V' || rest.front() == 'A')) rest.remove_prefix(1);
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
    // from_chars stops quietly at the first character that is not a digit, so "3b" would pass as 3
    // without the test that the whole rest was used.
    if (rest.empty() || error != std::errc() || end != rest.data() + rest.size()) return 0;
    return number;
}

// Takes the first match in track order and throws when every track of the kind is locked or there
// is none. The result refers into the document's track list, so the document must outlive it.
const TimelineTrack& defaultTrackFor(const TimelineDocument& document, ClipKind kind) {
    const auto& tracks = document.tracks();
    const auto found = std::find_if(tracks.begin(), tracks.end(),
                                    [&](const TimelineTrack& track) { return acceptsClipKind(track, kind); });
    if (found == tracks.end()) throw std::runtime_error("no unlocked track for this kind of media");
    return *found;
}

}  // namespace

TrackKind trackKindFor(ClipKind kind) {
    return kind == ClipKind::audio ? TrackKind::audio : TrackKind::video;
}

// A hidden track still accepts clips here; addTextClip tests `hidden` for itself.
bool acceptsClipKind(const TimelineTrack& track, ClipKind kind) {
    return !track.locked && track.kind == trackKindFor(kind);
}

// The caller still has to set the kind, track and end before the clip goes into a document.
TimelineClip newTimelineClip() {
    TimelineClip clip;
    clip.id = newUuidV4();
    clip.atMs = 0;
    return clip;
}

std::int64_t firstFreeStartOnTrack(const TimelineDocument& document, std::string_view trackId,
                                   std::int64_t requestedMs, std::int64_t lengthMs,
                                   std::optional<std::string_view> excludedClipId) {
    const auto& clips = document.clips();
    // One pass is enough because the clips come in order of start and `start` only grows: a clip
    // already passed ends at or before it, or begins beyond the wanted span, as do the ones after
    // it. With 1000 requested for 2000 ms and clips at 0-1500 and 3000-4000, the start goes to
    // 1500, where the span would reach 3500, and then to 4000.
    std::int64_t start = std::max<std::int64_t>(requestedMs, 0);
    for (const std::size_t i : trackClipIndexesByStart(clips, trackId)) {
        const TimelineClip& clip = clips[i];
        // Without this, a clip moved a little along its own track would be pushed past its own old
        // place.
        if (excludedClipId && clip.id == *excludedClipId) continue;
        const std::int64_t end = clipTimelineEnd(clip);
        if (start < end && clip.atMs < start + lengthMs) start = end;
    }
    return start;
}

std::int64_t trackEnd(const TimelineDocument& document, std::string_view trackId) {
    std::int64_t end = 0;
    for (const auto& clip : document.clips()) {
        if (clip.trackId == trackId) end = maxClipTimelineEnd(end, clip);
    }
    return end;
}

TimelineDocument addAssetToTimeline(const TimelineDocument& document, const ProjectAsset& asset,
                                    std::optional<std::string> trackId, std::optional<std::int64_t> atMs,
                                    bool place) {
    // Dropping the item with the same id before appending keeps ids unique, so importing an item
    // again replaces it rather than doubling it.
    const auto assets = document.assets().filtered(hasDifferentId(asset.id)).appended(asset);
    const TimelineDocument withAsset = copyTimelineWith(document, {.assets = assets});
    if (!place) return withAsset;
    const TimelineTrack& target =
        trackId ? trackById(withAsset, *trackId) : defaultTrackFor(withAsset, asset.kind);
    // The default search has already passed over locked tracks, so this refusal concerns a track
    // the caller named.
    if (target.locked) throw FormatError("Cette piste est verrouillée.");
    // An image gets a fixed length on the timeline; the other kinds play for the item's own
    // duration.
    const std::int64_t length = asset.kind == ClipKind::image ? kImageClipMs : asset.durationMs;
    const std::int64_t requested = atMs ? *atMs : trackEnd(withAsset, target.id);
    TimelineClip clip = newTimelineClip();
    clip.assetId = asset.id;
    clip.label = asset.label;
    clip.kind = asset.kind;
    clip.trackId = target.id;
    clip.endMs = length;
    // A requested time is a lower bound: the clip starts later when something is in the way. At
    // the track's end there is nothing to avoid, so the request stands.
    clip.atMs = firstFreeStartOnTrack(withAsset, target.id, requested, length);
    return copyTimelineWith(withAsset, {.clips = withAsset.clips().appended(std::move(clip))});
}

TimelineDocument addTrack(const TimelineDocument& document, TrackKind kind) {
    std::size_t count = 0;
    // Empty until a track of the kind is seen, which tells "no track yet" (the new one gets 1)
    // from "only labels without a number" (highest 0, so also 1).
    std::optional<std::int64_t> highest;
    for (const auto& track : document.tracks()) {
        if (track.kind != kind) continue;
        ++count;
        const std::int64_t number = labelNumber(track.label);
        highest = highest ? std::max(*highest, number) : number;
    }
    // The limit is on the number of tracks, not on the label, so a label may well go above 8.
    if (count >= kMaxTracksOfOneKind) throw FormatError("La limite est de 8 pistes de chaque type.");
    // Counting from the highest number rather than from the count avoids a repeated label: with V1
    // and V3 the count would suggest V3 again, while this gives V4.
    const auto number = highest ? checkedAdd(*highest, 1) : std::optional<std::int64_t>(1);
    if (!number) throw std::overflow_error("track number out of range");
    TimelineTrack track;
    track.id = newUuidV4();
    track.label = (kind == TrackKind::video ? "V" : "A") + std::to_string(*number);
    track.kind = kind;
    return copyTimelineWith(document, {.tracks = document.tracks().appended(std::move(track))});
}

TimelineDocument placeDroppedAsset(const TimelineDocument& document, std::string_view assetId,
                                   ClipKind expectedKind, const std::optional<MediaDropTarget>& target) {
    // The item must already be in the document. Placing it runs through addAssetToTimeline, which
    // takes it out and appends it again, so it ends up last among the media items.
    const ProjectAsset asset = assetById(document, assetId);
    if (!target || asset.kind != expectedKind) return addAssetToTimeline(document, asset);
    // A target without a track id falls back to the first unlocked track of the kind, still at the
    // drop time.
    if (!target->newTrack) return addAssetToTimeline(document, asset, target->trackId, target->timeMs);
    const TimelineDocument withTrack = addTrack(document, trackKindFor(asset.kind));
    const std::string trackId = withTrack.tracks()[withTrack.tracks().size() - 1].id;
    return addAssetToTimeline(withTrack, asset, trackId, target->timeMs);
}

TimelineDocument dropOnNewTrack(const TimelineDocument& document, ClipKind kind,
                                const std::optional<std::string>& clipId,
                                const std::optional<std::string>& assetId, std::int64_t timeMs) {
    const TimelineDocument withTrack = addTrack(document, trackKindFor(kind));
    // addTrack appends, so the last track is the new one. It is empty, and the clip therefore
    // lands exactly at `timeMs`, or at 0 when that is negative.
    const std::string trackId = withTrack.tracks()[withTrack.tracks().size() - 1].id;
    // The clip id wins when both ids are given.
    if (clipId) return moveClipTo(withTrack, *clipId, trackId, timeMs);
    return addAssetToTimeline(withTrack, assetById(withTrack, assetId.value_or("")), trackId, timeMs);
}

TimelineDocument moveClipTo(const TimelineDocument& document, std::string_view clipId,
                            const std::string& trackId, std::int64_t timeMs) {
    // The reset comes first because taking a transition off shifts clips along the track. The clip
    // and the free place must both be read from `reset`; positions from `document` could be out of
    // date.
    const TimelineDocument reset = resetTransitionsTouching(document, clipId);
    const TimelineClip& clip = clipById(reset, clipId);
    const std::int64_t start = firstFreeStartOnTrack(reset, trackId, timeMs, clipLength(clip), clip.id);
    return requireUnlockedClipTrack(reset, copyClipWith(clip, {.trackId = trackId, .atMs = start}));
}

TimelineDocument addTextClip(const TimelineDocument& document, std::int64_t playheadMs) {
    const auto& tracks = document.tracks();
    const TimelineTrack* candidate = nullptr;
    // Ends on the last video track whatever its state: if that one is locked, a new track is made
    // even when an earlier one has room.
    for (const auto& track : tracks) {
        if (isVideoTrack(track)) candidate = &track;
    }
    // Any answer other than the playhead itself means the 5 s do not fit there. Text is not moved
    // along to a later time; it goes on a new track, and the edit is refused when addTrack has
    // reached its limit.
    const bool usable = candidate != nullptr && !candidate->locked && !candidate->hidden &&
                        firstFreeStartOnTrack(document, candidate->id, playheadMs, kTextClipMs) == playheadMs;
    const TimelineDocument base = usable ? document : addTrack(document, TrackKind::video);
    TimelineClip clip = newTimelineClip();
    clip.label = "Texte";
    clip.kind = ClipKind::text;
    clip.trackId = usable ? candidate->id : base.tracks()[base.tracks().size() - 1].id;
    clip.endMs = kTextClipMs;
    clip.atMs = playheadMs;
    clip.text = "Votre texte";
    return copyTimelineWith(base, {.clips = base.clips().appended(std::move(clip))});
}

}  // namespace kavro
