/*
 * Lays out the rows and clip tiles of one document at one scale and answers hit tests on them. The
 * constructor groups the clips by track, collects the sound clips of linked lanes and works out
 * the fade lengths, so the queries afterwards need no document. Tile boxes are computed relative
 * to their row and moved down by the row's top before they are returned. The clip lists are
 * copies, so a changed document needs a new layout.
 */
#include "workspace/timeline/timeline_lane_layout.h"

#include <algorithm>
#include <cmath>

#include "document/edit/clip_transitions.h"

namespace kavro {
namespace {

// Gives clipsOf() something to refer to when a row has no clips.
const std::vector<TimelineClip> kNoClips;

std::int64_t shownEdgeLength(const TimelineDocument& document, const TimelineClip& clip, bool atStart,
                             std::int64_t fadeMs) {
    const std::optional<TimelineClip> carrier = transitionClipAtEdge(document, clip, atStart);
    // A transition of kind "none" counts as no transition, and the clip's own fade length is
    // shown.
    return carrier && carrier->transition.kind != "none" ? carrier->transition.durationMs : fadeMs;
}

}  // namespace

bool isTrackLane(const TimelineRow& row) { return row.kind == TimelineRowKind::track; }

bool isNewTrackZone(const TimelineRow& row) {
    return row.kind == TimelineRowKind::newVideoZone || row.kind == TimelineRowKind::newAudioZone;
}

bool tileEditable(bool editingAllowed, const TimelineRow& row) {
    // The lane test has to come before the track is dereferenced, since a row may have no track.
    return editingAllowed && isTrackLane(row) && !row.track->locked;
}

TimelineLaneLayout::TimelineLaneLayout(const TimelineDocument& document, const TrackHeightLookup& heightFor,
                                       double pps, double width)
    : rows_(layoutTimelineRows(document, heightFor)), pps_(pps), width_(width) {
    for (const TimelineClip& clip : document.clips()) {
        clipsByTrack_[clip.trackId].push_back(clip);
        fadesShown_[clip.id] = {shownEdgeLength(document, clip, true, clip.fadeInMs),
                                shownEdgeLength(document, clip, false, clip.fadeOutMs)};
    }
    // The sort is stable, so clips with the same start keep their document order, which also
    // decides the one tileAt() finds first.
    for (auto& [trackId, clips] : clipsByTrack_) {
        std::stable_sort(clips.begin(), clips.end(),
                         [](const auto& a, const auto& b) { return a.atMs < b.atMs; });
    }
    for (const TimelineRow& row : rows_.rows) {
        if (row.kind == TimelineRowKind::linkedAudio)
            linkedByTrack_[row.track->id] = linkedAudioClipsOnTrack(document, row.track->id);
    }
}

TileBox TimelineLaneLayout::rowBox(const TimelineRow& row) const { return {0, row.top, width_, row.height}; }

// The reference points into this layout's maps or to the shared empty list, so it must not be kept
// once the layout is replaced.
const std::vector<TimelineClip>& TimelineLaneLayout::clipsOf(const TimelineRow& row) const {
    if (!row.track || isNewTrackZone(row)) return kNoClips;
    const auto& byTrack = row.kind == TimelineRowKind::linkedAudio ? linkedByTrack_ : clipsByTrack_;
    const auto it = byTrack.find(row.track->id);
    return it == byTrack.end() ? kNoClips : it->second;
}

std::pair<std::int64_t, std::int64_t> TimelineLaneLayout::fadeLengthsShown(const std::string& clipId) const {
    const auto it = fadesShown_.find(clipId);
    return it == fadesShown_.end() ? std::pair<std::int64_t, std::int64_t>{0, 0} : it->second;
}

std::optional<LaneTileHit> TimelineLaneLayout::tileAt(double x, double y) const {
    const TimelineRow* row = rowAt(rows_, y);
    if (!row) return std::nullopt;
    const std::vector<TimelineClip>& clips = clipsOf(*row);
    // Going backwards finds the topmost tile first where tiles overlap. The box is tested in row
    // coordinates: with a row top of 60, y = 75 is tested as 15.
    for (auto clip = clips.rbegin(); clip != clips.rend(); ++clip) {
        TileBox box = clipTileBox(*clip, pps_, row->height);
        if (!box.contains(x, y - row->top)) continue;
        box.top += row->top;
        const auto [fadeIn, fadeOut] = fadeLengthsShown(clip->id);
        return LaneTileHit{*row, *clip, box, row->kind == TimelineRowKind::linkedAudio, fadeIn, fadeOut};
    }
    return std::nullopt;
}

TilePart TimelineLaneLayout::tilePartAt(const LaneTileHit& hit, double x, double y, bool editable) const {
    // The point is passed relative to the tile's corner, because hit.box is already in canvas
    // coordinates.
    return kavro::tilePartAt(x - hit.box.left, y - hit.box.top, hit.box.width, pps_,
                             TileHandles{true, editable, hit.fadeInShownMs, hit.fadeOutShownMs});
}

std::optional<TileBox> TimelineLaneLayout::tileBox(const std::string& clipId) const {
    for (const TimelineRow& row : rows_.rows) {
        // Linked audio lanes are skipped, so the box is that of the clip on its own track, not of
        // its sound tile.
        if (!isTrackLane(row)) continue;
        if (const TimelineClip* clip = findById(clipsOf(row), clipId)) {
            TileBox box = clipTileBox(*clip, pps_, row.height);
            box.top += row.top;
            return box;
        }
    }
    return std::nullopt;
}

std::optional<TileBox> TimelineLaneLayout::trackLaneBox(const std::string& trackId) const {
    const auto lane = std::find_if(rows_.rows.begin(), rows_.rows.end(), [&](const TimelineRow& row) {
        return isTrackLane(row) && row.track->id == trackId;
    });
    if (lane == rows_.rows.end()) return std::nullopt;
    return rowBox(*lane);
}

}  // namespace kavro
