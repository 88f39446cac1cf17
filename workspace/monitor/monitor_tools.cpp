/*
 * Applies a tool choice to the EditorController and derives the toolbar's flags from the editor
 * and its session. The flags are computed afresh on each call, so callers ask again after a
 * change.
 */
#include "workspace/monitor/monitor_tools.h"

#include "workspace/editor/editor_edit_actions.h"

namespace kavro {

void selectStudioTool(EditorController& editor, StudioTool tool) {
    if (isMaskTool(tool) && !editor.selectedClip()) {
        editor.setEditorStatus(kMaskNeedsClipText);
        return;
    }
    if (tool != StudioTool::maskPen) editor.setPenPoints({});
    editor.setStudioTool(tool);
    if (tool != StudioTool::text) return;
    // The edit's result is read from the clip count: going from 3 to 4 means it was added, and
    // clips[3] is selected, which relies on new clips going to the end. A refused edit leaves 3
    // and the selection as it was.
    const std::size_t before = editor.session().document().clips().size();
    addTextClipEdit(editor);
    const auto& clips = editor.session().document().clips();
    if (clips.size() > before) editor.selectClip(clips[clips.size() - 1].id);
}

void exitPenTool(EditorController& editor) {
    editor.setPenPoints({});
    selectStudioTool(editor, StudioTool::select);
}

MonitorToolbarEnabling monitorToolbarEnabling(EditorController& editor) {
    const bool editing = editor.isEditingAllowed();
    const bool exporting = editor.isExporting();
    const ProjectSession& session = editor.session();
    MonitorToolbarEnabling enabling;
    enabling.import = enabling.tools = enabling.remove = enabling.speechTools = editing;
    // Undo and redo need both permission to edit and a step on their own stack.
    enabling.undo = editing && !session.undoStack().empty();
    enabling.redo = editing && !session.redoStack().empty();
    enabling.pngCapture = enabling.captureProgram = !exporting;
    // A read-only project still exports; a project still loading (its session busy) does not.
    enabling.exportVideo = !exporting && !session.isBusy() && !session.document().clips().empty();
    return enabling;
}

}  // namespace kavro
