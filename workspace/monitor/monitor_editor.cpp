/*
 * Switches tools and collects pen points through the MonitorEditor interface, so all state stays
 * with the editor. Listeners are notified after the changes, when they can read the finished
 * state.
 */
#include "workspace/monitor/monitor_editor.h"

namespace kavro {

void selectStudioTool(MonitorEditor& editor, StudioTool tool) {
    if (isMaskTool(tool) && !editor.selectedClip()) {
        editor.setEditorStatus(kMaskNeedsClipText);
        return;
    }
    if (tool != StudioTool::maskPen) editor.setPenPoints({});
    editor.setStudioTool(tool);
    if (tool == StudioTool::text) {
        if (const auto added = editor.addTextClipAtPlayhead()) editor.selectClip(*added);
    }
    editor.notifyEditorListeners();
}

void exitPenTool(MonitorEditor& editor) {
    editor.setPenPoints({});
    selectStudioTool(editor, StudioTool::select);
}

void addPenPoint(MonitorEditor& editor, const MaskPoint& point) {
    if (editor.penPoints().size() >= kMaxPenPoints) return;
    std::vector<MaskPoint> points = editor.penPoints();
    points.push_back(point);
    editor.setPenPoints(points);
    if (points.size() >= 3) {
        if (const auto clip = editor.selectedClip()) {
            ClipMask mask;
            mask.kind = "pen";
            // The mask starts from a default ClipMask and takes all points so far, so each further
            // point replaces the clip's previous mask and keeps nothing of it.
            mask.points = ImmutableVector<MaskPoint>(points);
            editor.applyThroughEditor(copyClipWith(*clip, {.mask = mask}));
        }
    }
    editor.notifyEditorListeners();
}

}  // namespace kavro
