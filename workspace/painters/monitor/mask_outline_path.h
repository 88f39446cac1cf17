#pragma once

#include <QPainterPath>
#include <QSizeF>

#include "document/clip_mask.h"

namespace kavro {

// The mask's visible area on an area of that size, in its pixels: the ellipse, the rounded box
// (corner radius = radius x the shorter side), the closed pen curve (three points or more), the
// whole area for "none", the bounds otherwise; inverted, the area minus that shape.
QPainterPath maskOutlinePath(const ClipMask& mask, QSizeF area);

}  // namespace kavro
