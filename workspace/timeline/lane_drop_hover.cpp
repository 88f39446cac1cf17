/*
 * Follows a drag over the lanes and turns its drop into one edit command. Hovering stores either a
 * lane with a time or a zone, repaints, and hands the time to the editor as the drop preview. A
 * drop looks its row or tile up again from its own point, so it does not rely on an earlier move.
 * Item drags and preset drags keep separate state, and each edit works on the document passed to
 * it, not on one read during the hover.
 */
#include "workspace/timeline/lane_drop_hover.h"

#include "document/edit/clip_placement.h"
#include "document/edit/clip_transitions.h"
#include "document/edit/edit_support.h"
#include "workspace/timeline/drop_rules.h"

namespace kavro {

LaneDropHover::LaneDropHover(TimelineEditor& editor, const TimelineLaneLayout& layout,
                             std::function<void()> repaint)
    : editor_(editor), layout_(layout), repaint_(std::move(repaint)) {}

std::int64_t LaneDropHover::laneDropTime(const std::string& trackId, const TimelineDragItem& item,
                                         double x) const {
    // The context is built anew on each call, so a change of zoom, magnetism or playhead during
    // the drag counts from the next move on.
    return laneDropTimeMs(LaneDropContext{editor_.document(), trackId, layout_.pps(), editor_.magnetism(),
                                          editor_.playheadMs()},
                          item, x);
}

// Leaves the preset's clip alone and does not repaint; the caller does that.
void LaneDropHover::clear() {
    trackId_.reset();
    dropMs_.reset();
    item_.reset();
    zoneAudio_.reset();
}

// At most one of the drop time and the zone gets set. Over a row that refuses the item both stay
// empty, which is what acceptsDrag reads, while the item itself is still stored.
void LaneDropHover::dragMoveAt(const TimelineDragItem& item, QPointF point) {
    const TimelineRow* row = rowAt(layout_.rows(), point.y());
    std::optional<std::string> trackId;
    std::optional<std::int64_t> dropMs;
    std::optional<bool> zoneAudio;
    if (row && isTrackLane(*row) && canDropOnTrackLane(editor_.isEditingAllowed(), *row->track, item)) {
        trackId = row->track->id;
        dropMs = laneDropTime(*trackId, item, point.x());
    } else if (row && isNewTrackZone(*row)) {
        const bool audio = row->kind == TimelineRowKind::newAudioZone;
        if (canDropOnNewTrackZone(editor_.isEditingAllowed(), audio, item)) zoneAudio = audio;
    }
    // Snapping gives many neighbouring points the same time, so most small moves can end here
    // without a repaint or a new preview.
    if (item_ == item && trackId_ == trackId && dropMs_ == dropMs && zoneAudio_ == zoneAudio) return;
    item_ = item;
    trackId_ = trackId;
    dropMs_ = dropMs;
    zoneAudio_ = zoneAudio;
    repaint_();
    if (dropMs) {
        editor_.setDropPreview(DropPreview{item.clipId, *dropMs});
    } else if (editor_.dropPreview()) {
        editor_.setDropPreview(std::nullopt);
    }
}

void LaneDropHover::dragLeave() {
    clear();
    repaint_();
    editor_.setDropPreview(std::nullopt);
}

void LaneDropHover::dropAt(const TimelineDragItem& item, QPointF point) {
    const TimelineRow* found = rowAt(layout_.rows(), point.y());
    // Outside the rows nothing lands, but the hover and the preview still have to go.
    if (!found) return dragLeave();
    // A copy: clearing the preview lays the rows out again.
    const TimelineRow row = *found;
    dragLeave();
    if (isTrackLane(row)) {
        if (!canDropOnTrackLane(editor_.isEditingAllowed(), *row.track, item)) return;
        const std::string trackId = row.track->id;
        const std::int64_t ms = laneDropTime(trackId, item, point.x());
        // The clip id is tested first, so an item that carries both ids is moved and not added a
        // second time.
        if (item.clipId) {
            editor_.selectClip(*item.clipId);
            editor_.applyEditCommand([id = *item.clipId, trackId, ms](const TimelineDocument& current) {
                return moveClipTo(current, id, trackId, ms);
            });
        } else if (item.assetId) {
            editor_.applyEditCommand([id = *item.assetId, trackId, ms](const TimelineDocument& current) {
                return addAssetToTimeline(current, assetById(current, id), trackId, ms);
            });
        }
    } else if (isNewTrackZone(row)) {
        if (!canDropOnNewTrackZone(editor_.isEditingAllowed(), row.kind == TimelineRowKind::newAudioZone,
                                   item))
            return;
        // The time is worked out while the capture is built, before the command runs.
        editor_.applyEditCommand(
            [item, ms = newTrackDropTimeMs(item, point.x(), layout_.pps())](const TimelineDocument& current) {
                return dropOnNewTrack(current, item.kind, item.clipId, item.assetId, ms);
            });
    }
}

void LaneDropHover::presetDragMoveAt(QPointF point) {
    std::optional<std::string> clipId;
    const std::optional<LaneTileHit> hit = layout_.tileAt(point.x(), point.y());
    // A linked tile, a tile that may not be edited and empty space all leave the id empty, so a
    // mark from an earlier tile goes away.
    if (hit && !hit->linked && tileEditable(editor_.isEditingAllowed(), hit->row)) clipId = hit->clip.id;
    if (clipId == presetClipId_) return;
    presetClipId_ = clipId;
    repaint_();
}

void LaneDropHover::presetLeave() {
    if (!presetClipId_) return;
    presetClipId_.reset();
    repaint_();
}

void LaneDropHover::presetDropAt(const std::string& kind, QPointF point) {
    // Comes before the checks so that the mark goes even when the drop is refused.
    presetLeave();
    const std::optional<LaneTileHit> hit = layout_.tileAt(point.x(), point.y());
    if (!hit || hit->linked || !tileEditable(editor_.isEditingAllowed(), hit->row)) return;
    // The half of the tile it lands on picks the edge; the preset's kind for the default length.
    const bool atStart = point.x() - hit->box.left < hit->box.width / 2;
    // For a tile at x 100 that is 200 wide, x 199 picks the start and x 200 the end.
    const std::int64_t lengthMs = editor_.defaultTransition().durationMs;
    editor_.applyEditCommand([id = hit->clip.id, atStart, lengthMs, kind](const TimelineDocument& current) {
        return setClipEdgeLength(current, id, atStart, lengthMs, kind, false);
    });
}

}  // namespace kavro
