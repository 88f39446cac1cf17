#pragma once

#include "document/clip_mask.h"
#include "document/edit/mask_drawing.h"
#include "workspace/editor/editor_controller.h"

namespace kavro {

// Adds a point to the pen outline being drawn (at most 64). From the third point on, each addition
// gives the selected clip the pen mask drawn so far, as one edit.
void addPenPoint(EditorController& editor, const MaskPoint& point);

// The box dragged with a box mask tool becomes the selected clip's mask (an ellipse for the ellipse
// tool, a rounded rectangle for the rounded tool, a rectangle otherwise); a box under 0.005 on a
// side changes nothing.
void applyDraggedMaskBox(EditorController& editor, MaskPosition start, MaskPosition current);

}  // namespace kavro
