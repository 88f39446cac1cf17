#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "document/timeline_document.h"
#include "workspace/timeline/clip_tile_geometry.h"
#include "workspace/timeline/track_rows.h"

namespace kavro {

// A tile under a point: its row and clip as laid out, and its box in canvas coordinates.
struct LaneTileHit {
    TimelineRow row;  // a copy: the rows are laid out again on every change of the document
    TimelineClip clip;
    TileBox box;
    bool linked = false;  // the clip's sound in the linked audio lane
    // The lengths its fade handles show: a touching transition's, else the clip's own fades.
    std::int64_t fadeInShownMs = 0;
    std::int64_t fadeOutShownMs = 0;
};

bool isTrackLane(const TimelineRow& row);
bool isNewTrackZone(const TimelineRow& row);
// A tile of an unlocked track lane, while the editor allows editing.
bool tileEditable(bool editingAllowed, const TimelineRow& row);

// Where the rows of the lanes body and their clip tiles sit for one document at one scale, and what
// lies under a point: the tiles of a lane drawn last are on top.
class TimelineLaneLayout {
public:
    TimelineLaneLayout() = default;
    TimelineLaneLayout(const TimelineDocument& document, const TrackHeightLookup& heightFor, double pps,
                       double width);

    const TimelineRows& rows() const { return rows_; }
    double pps() const { return pps_; }
    double width() const { return width_; }

    // The row's full-width strip.
    TileBox rowBox(const TimelineRow& row) const;
    // The tiles of a track lane by time, or the sound clips of a linked audio lane in document order.
    const std::vector<TimelineClip>& clipsOf(const TimelineRow& row) const;
    // The lengths the clip's fade handles show.
    std::pair<std::int64_t, std::int64_t> fadeLengthsShown(const std::string& clipId) const;

    std::optional<LaneTileHit> tileAt(double x, double y) const;
    // The part of the hit tile under a canvas point, with trim handles when the tile is editable.
    TilePart tilePartAt(const LaneTileHit& hit, double x, double y, bool editable) const;
    std::optional<TileBox> tileBox(const std::string& clipId) const;
    std::optional<TileBox> trackLaneBox(const std::string& trackId) const;

private:
    TimelineRows rows_;
    double pps_ = 100.0;
    double width_ = 0.0;
    std::map<std::string, std::vector<TimelineClip>> clipsByTrack_;
    std::map<std::string, std::vector<TimelineClip>> linkedByTrack_;
    std::map<std::string, std::pair<std::int64_t, std::int64_t>> fadesShown_;
};

}  // namespace kavro
