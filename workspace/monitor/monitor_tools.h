#pragma once

#include <QString>

#include "workspace/editor/editor_controller.h"

namespace kavro {

inline const QString kMaskNeedsClipText =
    QStringLiteral("Sélectionnez d’abord une vidéo, une image ou un texte à masquer.");

// Chooses a monitor tool: a mask tool needs a selected clip; leaving for anything but the pen drops
// the pen points; the text tool adds a text clip at the playhead each time and selects it.
void selectStudioTool(EditorController& editor, StudioTool tool);
// Drops the pen points and returns to the select tool.
void exitPenTool(EditorController& editor);

// What the monitor toolbar can do now.
struct MonitorToolbarEnabling {
    bool import = false;
    bool tools = false;  // the nine tool buttons
    bool undo = false;
    bool redo = false;
    bool remove = false;
    bool pngCapture = false;
    bool captureProgram = false;
    bool speechTools = false;
    bool exportVideo = false;
};

MonitorToolbarEnabling monitorToolbarEnabling(EditorController& editor);

}  // namespace kavro
