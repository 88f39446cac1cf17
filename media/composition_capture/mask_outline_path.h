#pragma once

#include <QPainterPath>
#include <QSizeF>

#include "document/clip_mask.h"

namespace kavro {

// The mask's visible area on an area of that size, in its pixels: the document's mask outline as a
// painter path.
QPainterPath maskOutlinePath(const ClipMask& mask, QSizeF area);

}  // namespace kavro
