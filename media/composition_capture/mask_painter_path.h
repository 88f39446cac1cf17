#pragma once

#include <QPainterPath>

#include "document/edit/mask_path.h"

namespace kavro {

// The mask's outline as a QPainterPath (non-zero fill); for a mask subtracted from the frame, the
// frame's rectangle minus the shape.
QPainterPath maskPainterPath(const MaskPath& path);

}  // namespace kavro
