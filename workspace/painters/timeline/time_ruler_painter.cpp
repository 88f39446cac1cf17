#include "workspace/painters/timeline/time_ruler_painter.h"

#include <QFont>
#include <QPen>

#include "platform/theme/theme_fonts.h"
#include "workspace/painters/timeline/ruler_ticks.h"

namespace kavro {

void TimeRulerPainter::paint(QPainter& painter, QSizeF size) const {
    painter.save();
    painter.setFont(textFont(10));
    const QPen tickPen(QColor(0x35, 0x44, 0x57), 1);
    const QColor labelColour(0x9F, 0xAE, 0xC0);
    const double labelTop = 4.0;
    for (const RulerTick& tick : rulerTicks(pps_, scrollOffset_, visibleWidth_)) {
        painter.setPen(tickPen);
        painter.drawLine(QPointF(tick.x, 22), QPointF(tick.x, size.height()));
        painter.setPen(labelColour);
        const QString label = QString::fromStdString(tick.label);
        painter.drawText(QRectF(tick.x + 5, labelTop, 200, size.height()), Qt::AlignLeft | Qt::AlignTop,
                         label);
    }
    painter.restore();
}

}  // namespace kavro
