#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QSizeF>
#include <optional>
#include <vector>

#include "document/clip_mask.h"
#include "platform/theme/theme_colours.h"

namespace kavro {

// The one stroke of the mask painters, in the theme's amber: 1.5 px.
inline constexpr double kMaskStrokeWidth = 1.5;

// What a mask tool shows while it works: the mask's outline, the box being dragged out, or the pen
// points being placed with their tangent handles. Points are normalised to the area.
class MaskOverlayPainter {
public:
    ClipMask mask;
    std::vector<MaskPoint> penPoints;
    std::optional<QPointF> dragStart;
    std::optional<QPointF> dragCurrent;

    void paint(QPainter& painter, QSizeF size) const;
    bool shouldRepaint(const MaskOverlayPainter& old) const;
};

// Only the outline of a mask, whatever its kind.
class MaskOutlinePainter {
public:
    ClipMask mask;

    void paint(QPainter& painter, QSizeF size) const;
    bool shouldRepaint(const MaskOutlinePainter& old) const { return !(old.mask == mask); }
};

}  // namespace kavro
