/*
 * Chooses the gesture for a left press on a tile and handles a press that has not yet become a
 * drag. A fade or trim handle gets its gesture at once, while other presses wait in
 * TilePressGesture. Its dragTo hands over to a slip or move gesture once the pointer has travelled
 * far enough, and its release acts as a click.
 */
#include "workspace/timeline/tile_press_gesture.h"

#include <QApplication>

#include "document/edit/clip_split_delete.h"
#include "workspace/timeline/fade_handle_gesture.h"
#include "workspace/timeline/tile_move_gesture.h"
#include "workspace/timeline/tile_slip_gesture.h"
#include "workspace/timeline/tile_trim_gesture.h"
#include "workspace/timeline/timeline_geometry.h"

namespace kavro {

// The base is initialised first, so this->pressed() is valid here while the parameter has been
// moved from. The offset is the time from the tile's left edge to the press.
TilePressGesture::TilePressGesture(TileGestureContext context, LaneTileHit pressed, QPointF pressPoint)
    : TileGesture(std::move(context), std::move(pressed), pressPoint),
      grabOffsetMs_(pxToMs(pressPoint.x() - this->pressed().box.left, pps())) {}

std::unique_ptr<TileGesture> TilePressGesture::dragTo(QPointF point) {
    // Below the drag distance a shaky click stays a click. A linked audio tile never turns into a
    // drag.
    if ((point - pressPoint()).manhattanLength() < QApplication::startDragDistance() || pressed().linked)
        return nullptr;
    if (!tileEditable(editor().isEditingAllowed(), pressed().row)) return nullptr;
    std::unique_ptr<TileGesture> next;
    switch (editor().timelineTool()) {
        case TimelineTool::slip:
            editor().selectClip(pressed().clip.id);
            next = std::make_unique<TileSlipGesture>(context(), pressed(), pressPoint());
            break;
        case TimelineTool::select:
            next = std::make_unique<TileMoveGesture>(context(), pressed(), pressPoint(), grabOffsetMs_);
            break;
        default:
            return nullptr;
    }
    // The new gesture starts from the original press point, so passing on the current point keeps
    // the distance already travelled.
    next->dragTo(point);
    return next;
}

// The cut uses the offset taken at the press, so small movement before the release does not shift
// it.
void TilePressGesture::release(QPointF, Qt::KeyboardModifiers modifiers) {
    const std::string id = pressed().clip.id;
    editor().selectClip(id);
    if (pressed().linked || editor().timelineTool() != TimelineTool::razor) return;
    editor().applyEditCommand(
        [id, offset = grabOffsetMs_, allTracks = modifiers.testFlag(Qt::ShiftModifier)](
            const TimelineDocument& current) { return razorCut(current, id, offset, allTracks); });
}

std::unique_ptr<TileGesture> pressTileGesture(TileGestureContext context, const LaneTileHit& hit,
                                              QPointF point) {
    const bool editable = tileEditable(context.editor.isEditingAllowed(), hit.row);
    // A linked tile counts as body everywhere, so it offers no fade or trim handles.
    const TilePart part =
        hit.linked ? TilePart::body : context.layout.tilePartAt(hit, point.x(), point.y(), editable);
    if ((part == TilePart::fadeIn || part == TilePart::fadeOut) && editable) {
        // Selection comes before the return because the context is moved into the gesture there.
        context.editor.selectClip(hit.clip.id);
        return std::make_unique<FadeHandleGesture>(std::move(context), hit, point, part == TilePart::fadeIn);
    }
    if (part == TilePart::trimStart || part == TilePart::trimEnd) {
        context.editor.selectClip(hit.clip.id);
        return std::make_unique<TileTrimGesture>(
            std::move(context), hit, point, part == TilePart::trimStart ? TrimEdge::start : TrimEdge::end);
    }
    return std::make_unique<TilePressGesture>(std::move(context), hit, point);
}

}  // namespace kavro
