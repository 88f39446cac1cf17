#pragma once

#include <QPointF>
#include <cstddef>
#include <vector>

#include "document/clip_mask.h"

namespace kavro {

// The handles of a mask, normalised to the clip's box: a pen mask's points, else the four corners
// left-top, right-top, right-bottom, left-bottom.
std::vector<QPointF> maskVertices(const ClipMask& mask);

// The mask with vertex `index` moved by (dx, dy) box units: a pen point stays inside 0..1, a corner
// moves its two edges and keeps the box at least 0.005 on each side. An index outside the list
// changes nothing.
ClipMask maskWithVertexMoved(const ClipMask& mask, std::size_t index, double dx, double dy);

// The whole mask moved by (dx, dy) box units, stopped at the box's edges.
ClipMask maskMovedWhole(const ClipMask& mask, double dx, double dy);

}  // namespace kavro
