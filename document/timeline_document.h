#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "document/media_folder.h"
#include "document/project_asset.h"
#include "document/shared_list.h"
#include "document/timeline_clip.h"
#include "document/timeline_track.h"

namespace kavro {

// The whole content of a project. Only buildTimelineDocument and copyTimelineWith make one, and both
// validate it, so a document that exists is valid. Copies share their records.
class TimelineDocument {
public:
    const SharedList<TimelineClip>& clips() const { return clips_; }
    const SharedList<TimelineTrack>& tracks() const { return tracks_; }
    const SharedList<ProjectAsset>& assets() const { return assets_; }
    const SharedList<MediaFolder>& folders() const { return folders_; }
    // Bytes of the compact UTF-8 JSON form, measured when the document was built.
    std::int64_t encodedSize() const { return encodedSize_; }

    friend bool operator==(const TimelineDocument& a, const TimelineDocument& b) {
        return a.clips_ == b.clips_ && a.tracks_ == b.tracks_ && a.assets_ == b.assets_ &&
               a.folders_ == b.folders_;
    }

private:
    friend TimelineDocument initTimelineDocument(SharedList<TimelineClip>, SharedList<TimelineTrack>,
                                                 SharedList<ProjectAsset>, SharedList<MediaFolder>);
    TimelineDocument() = default;

    SharedList<TimelineClip> clips_;
    SharedList<TimelineTrack> tracks_;
    SharedList<ProjectAsset> assets_;
    SharedList<MediaFolder> folders_;
    std::int64_t encodedSize_ = 0;
};

// Places the unplaced clips (negative atMs) after the latest end of the clips before them, takes the
// default tracks and derived media items where none are given, then validates.
TimelineDocument buildTimelineDocument(SharedList<TimelineClip> clips,
                                       std::optional<SharedList<TimelineTrack>> tracks = std::nullopt,
                                       std::optional<SharedList<ProjectAsset>> assets = std::nullopt,
                                       SharedList<MediaFolder> folders = {});

// Stores the lists and runs the whole validation; refuses with the message of the first broken rule.
TimelineDocument initTimelineDocument(SharedList<TimelineClip> clips, SharedList<TimelineTrack> tracks,
                                      SharedList<ProjectAsset> assets, SharedList<MediaFolder> folders);

struct DocumentChanges {
    std::optional<SharedList<TimelineClip>> clips{};
    std::optional<SharedList<TimelineTrack>> tracks{};
    std::optional<SharedList<ProjectAsset>> assets{};
    std::optional<SharedList<MediaFolder>> folders{};
};

// Rebuilt and revalidated with the given lists in place of the document's own.
TimelineDocument copyTimelineWith(const TimelineDocument& document, const DocumentChanges& changes = {});

// The first track with that id. An absent id is a fault of the caller (std::out_of_range), not a refusal.
const TimelineTrack& trackById(const TimelineDocument& document, std::string_view id);

// The largest clip end on the timeline; 0 without clips.
std::int64_t timelineDuration(const TimelineDocument& document);
std::int64_t maxClipTimelineEnd(std::int64_t running, const TimelineClip& clip);

// Predicates on any record with an id.
inline auto matchesId(std::string id) {
    return [id = std::move(id)](const auto& record) { return record.id == id; };
}

// The record with that id in a list of clips, tracks, media items or folders, or nullptr: the
// lookup for callers to whom an absent id is no fault (clipById, trackById and assetById throw).
template <typename Records>
auto findById(const Records& records, std::string_view id) -> decltype(&*records.begin()) {
    for (const auto& record : records) {
        if (record.id == id) return &record;
    }
    return nullptr;
}
inline auto hasDifferentId(std::string id) {
    return [id = std::move(id)](const auto& record) { return record.id != id; };
}

// Puts `clip` in the place of the document's clip with its id, unless either track involved is locked.
TimelineDocument requireUnlockedClipTrack(const TimelineDocument& document, const TimelineClip& clip);

}  // namespace kavro
