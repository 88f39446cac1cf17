/*
 * Draws the ruler from the list rulerTicks returns, one line and one label per tick. Tick
 * positions already have the scroll offset taken off, so they are used as they are.
 */
#include "workspace/painters/timeline/time_ruler_painter.h"

#include <QFont>
#include <QPen>

#include "platform/theme/theme_colours.h"
#include "platform/theme/theme_fonts.h"
#include "workspace/painters/timeline/ruler_ticks.h"

namespace kavro {

void TimeRulerPainter::paint(QPainter& painter, QSizeF size) const {
    painter.save();
    painter.setFont(textFont(10));
    const QPen tickPen(kRulerTickColour, 1);
    const double labelTop = 4.0;
    for (const RulerTick& tick : rulerTicks(pps_, scrollOffset_, visibleWidth_)) {
        // Lines and text share the painter's pen, so it has to be set again for each tick.
        painter.setPen(tickPen);
        painter.drawLine(QPointF(tick.x, 22), QPointF(tick.x, size.height()));
        painter.setPen(kRulerTextColour);
        const QString label = QString::fromStdString(tick.label);
        painter.drawText(QRectF(tick.x + 5, labelTop, 200, size.height()), Qt::AlignLeft | Qt::AlignTop,
                         label);
    }
    painter.restore();
}

}  // namespace kavro
