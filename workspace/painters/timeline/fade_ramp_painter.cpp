/*
 * Fills the triangle below a fade's diagonal over the given size, then strokes the diagonal on
 * top.
 */
#include "workspace/painters/timeline/fade_ramp_painter.h"

#include <QPainterPath>
#include <QPen>

#include "platform/theme/theme_colours.h"

namespace kavro {

void FadeRampPainter::paint(QPainter& painter, QSizeF size) const {
    const double w = size.width();
    const double h = size.height();
    // Without a ramp record the fade is drawn as a fade in.
    const bool fadeIn = !ramp_ || ramp_->fadeIn;
    QPainterPath triangle;
    if (fadeIn) {
        triangle.moveTo(0, h);
        triangle.lineTo(w, 0);
        triangle.lineTo(w, h);
    } else {
        triangle.moveTo(0, 0);
        triangle.lineTo(w, h);
        triangle.lineTo(0, h);
    }
    triangle.closeSubpath();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(triangle, withAlpha(kFadeRampColour, 85));
    // A pen of width 0 is cosmetic in Qt: it stays one pixel wide however the painter is scaled.
    painter.setPen(QPen(kGoldColour, 0));
    if (fadeIn) {
        painter.drawLine(QPointF(0, h), QPointF(w, 0));
    } else {
        painter.drawLine(QPointF(0, 0), QPointF(w, h));
    }
    painter.restore();
}

}  // namespace kavro
