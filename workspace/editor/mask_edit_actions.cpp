/*
 * Turns points and drags from the mask tools into a mask on a copy of the selected clip, then
 * submits that copy through the editor.
 */
#include "workspace/editor/mask_edit_actions.h"

#include "document/timeline_clip.h"

namespace kavro {
namespace {

std::string boxKindFor(StudioTool tool) {
    if (tool == StudioTool::maskEllipse) return "ellipse";
    if (tool == StudioTool::maskRounded) return "rounded";
    return "rectangle";
}

}  // namespace

void addPenPoint(EditorController& editor, const MaskPoint& point) {
    std::vector<MaskPoint> points = editor.penPoints();
    if (points.size() >= kMaxPenPoints) return;
    points.push_back(point);
    // The outline is stored even without a selection; the edit below waits for both a clip and a
    // third point.
    const auto selected = editor.selectedClip();
    editor.setPenPoints(points);
    if (points.size() >= 3 && selected)
        editor.applyThroughEditor(copyClipWith(*selected, {.mask = penMaskFrom(points)}));
}

void applyDraggedMaskBox(EditorController& editor, MaskPosition start, MaskPosition current) {
    const auto selected = editor.selectedClip();
    if (!selected) return;
    const auto mask = draggedMaskBox(boxKindFor(editor.studioTool()), start, current);
    // No mask comes back for a box that is too small.
    if (mask) editor.applyThroughEditor(copyClipWith(*selected, {.mask = *mask}));
}

}  // namespace kavro
