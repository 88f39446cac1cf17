/*
 * Builds documents and answers questions about them. Building places the unplaced clips, fills in
 * missing tracks and media items, then validates and measures the lists before any document is
 * made. Edits take the same path: copyTimelineWith swaps lists and rebuilds, and
 * requireUnlockedClipTrack checks the locks and then goes through copyTimelineWith, so no edit
 * here skips validation.
 */
#include "document/timeline_document.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "document/checked_math.h"
#include "document/document_validation.h"
#include "document/format_error.h"
#include "document/timeline_json_writer.h"

namespace kavro {
namespace {

// Where an unplaced clip lands: after the latest end of every clip before it in the list, whatever
// its track. An end that does not fit in 64 bits belongs to a clip validation refuses anyway.
SharedList<TimelineClip> placeUnplacedClips(const SharedList<TimelineClip>& clips) {
    // The running end passes from one clip to the next, so the clips must be visited in list
    // order. With a clip at 0 lasting 5000, then an unplaced one lasting 3000, the second lands at
    // 5000 and the end becomes 8000; a later clip ending at 2000 leaves it there.
    std::int64_t end = 0;
    return clips.transformed([&](const TimelineClip& clip) -> std::optional<TimelineClip> {
        std::optional<TimelineClip> placed;
        if (clip.atMs < 0) placed = copyClipWith(clip, {.atMs = end});
        const TimelineClip& current = placed ? *placed : clip;
        // This runs before validation, so the times may hold any 64-bit value. The checked forms
        // are used because clipLength and clipTimelineEnd would overflow on extreme ones.
        const auto length = checkedSub(current.endMs, current.startMs);
        const auto clipEnd = length ? checkedAdd(current.atMs, *length) : std::nullopt;
        if (!clipEnd) throw FormatError("Timeline multipiste invalide.");
        end = std::max(end, *clipEnd);
        return placed;
    });
}

// One media item per assetId, in the place of its first clip, with the label and kind of its last
// clip and the largest source end as its duration.
SharedList<ProjectAsset> deriveAssets(const SharedList<TimelineClip>& clips) {
    std::vector<ProjectAsset> assets;
    std::unordered_map<std::string, std::size_t> placeOf;
    for (const auto& clip : clips) {
        if (!isNotTextClip(clip)) continue;
        // The map holds indexes, not pointers, because push_back may move the items. try_emplace
        // leaves a known asset's index alone, and assets.size() is the slot a new one is about to
        // fill.
        const auto [slot, added] = placeOf.try_emplace(clip.assetId, assets.size());
        // The earlier duration has to be read before the item is replaced. Clips ending at 4000,
        // 9000 and 6000 in the same media give 9000, with the label of the third.
        const std::int64_t known = added ? 0 : assets[slot->second].durationMs;
        ProjectAsset item{clip.assetId, clip.label, "", std::max(clip.endMs, known), clip.kind};
        if (added) {
            assets.push_back(std::move(item));
        } else {
            assets[slot->second] = std::move(item);
        }
    }
    return assets;
}

}  // namespace

TimelineDocument initTimelineDocument(SharedList<TimelineClip> clips, SharedList<TimelineTrack> tracks,
                                      SharedList<ProjectAsset> assets, SharedList<MediaFolder> folders) {
    // All checks read the parameters, so they must run before the moves below empty them. A check
    // that throws leaves no document behind.
    validateTracks(clips, tracks, assets);
    validateTimelineClips(clips, assets, folders);
    const std::int64_t size = encodedTimelineSize(clips, tracks, assets, folders);
    validateDocumentSize(size);
    TimelineDocument document;
    document.clips_ = std::move(clips);
    document.tracks_ = std::move(tracks);
    document.assets_ = std::move(assets);
    document.folders_ = std::move(folders);
    document.encodedSize_ = size;
    return document;
}

TimelineDocument buildTimelineDocument(SharedList<TimelineClip> clips,
                                       std::optional<SharedList<TimelineTrack>> tracks,
                                       std::optional<SharedList<ProjectAsset>> assets,
                                       SharedList<MediaFolder> folders) {
    SharedList<TimelineClip> placed = placeUnplacedClips(clips);
    // An absent list and an empty one differ: nullopt brings in the default tracks or derived
    // media items, while an empty list is kept as given and goes to validation.
    SharedList<TimelineTrack> trackList =
        tracks ? std::move(*tracks) : SharedList<TimelineTrack>(defaultTracks());
    SharedList<ProjectAsset> assetList = assets ? std::move(*assets) : deriveAssets(placed);
    return initTimelineDocument(std::move(placed), std::move(trackList), std::move(assetList),
                                std::move(folders));
}

// Tracks and media items are always passed on as given, so neither defaults nor derivation apply
// here: removing a clip keeps its media item. New clips with a negative atMs are still placed.
TimelineDocument copyTimelineWith(const TimelineDocument& document, const DocumentChanges& changes) {
    return buildTimelineDocument(
        changes.clips.value_or(document.clips()), changes.tracks.value_or(document.tracks()),
        changes.assets.value_or(document.assets()), changes.folders.value_or(document.folders()));
}

const TimelineTrack& trackById(const TimelineDocument& document, std::string_view id) {
    const TimelineTrack* found = findById(document.tracks(), id);
    if (found == nullptr) throw std::out_of_range("no track with id " + std::string(id));
    return *found;
}

std::int64_t maxClipTimelineEnd(std::int64_t running, const TimelineClip& clip) {
    return std::max(running, clipTimelineEnd(clip));
}

std::int64_t timelineDuration(const TimelineDocument& document) {
    // Starting at zero gives an empty timeline a duration of 0.
    std::int64_t end = 0;
    for (const auto& clip : document.clips()) end = maxClipTimelineEnd(end, clip);
    return end;
}

// The stored clip is looked up by id because the given one may already name another track.
TimelineDocument requireUnlockedClipTrack(const TimelineDocument& document, const TimelineClip& clip) {
    const auto& clips = document.clips();
    const auto current = std::find_if(clips.begin(), clips.end(), matchesId(clip.id));
    if (current == clips.end()) throw std::out_of_range("no clip with id " + clip.id);
    // Both the track the clip leaves and the one it enters must be unlocked. A track id that does
    // not exist surfaces as std::out_of_range from trackById, before the document is rebuilt.
    if (trackById(document, current->trackId).locked || trackById(document, clip.trackId).locked) {
        throw FormatError("Déverrouillez la piste avant de modifier ce clip.");
    }
    // Replacing at the same index keeps the list order, on which the placing of unplaced clips
    // depends.
    const auto index = static_cast<std::size_t>(current - clips.begin());
    return copyTimelineWith(document, {.clips = clips.replacedAt(index, clip)});
}

}  // namespace kavro
