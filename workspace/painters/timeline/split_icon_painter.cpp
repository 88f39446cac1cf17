/*
 * Draws the split icon from fractions of the given size, so the same code serves every size, and
 * renders it into pixmaps for normal and double density screens.
 */
#include "workspace/painters/timeline/split_icon_painter.h"

#include <QPixmap>

namespace kavro {

void SplitIconPainter::paint(QPainter& painter, QSizeF size) const {
    const double w = size.width();
    const double h = size.height();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour_);
    const double bar = 0.11 * w;
    painter.drawRect(QRectF(w / 2 - bar / 2, 0.06 * h, bar, 0.88 * h));
    const double radius = 0.06 * w;
    painter.drawRoundedRect(QRectF(0.04 * w, 0.4 * h, 0.34 * w, 0.2 * h), radius, radius);
    painter.drawRoundedRect(QRectF(0.62 * w, 0.4 * h, 0.34 * w, 0.2 * h), radius, radius);
    painter.restore();
}

QIcon splitMenuIcon(const QColor& colour) {
    QIcon icon;
    for (int scale : {1, 2}) {
        QPixmap pixmap(18 * scale, 18 * scale);
        // Set before the painter opens, so that drawing in 18 x 18 logical units fills all 36 x 36
        // pixels at scale 2.
        pixmap.setDevicePixelRatio(scale);
        // A new pixmap has undefined content until it is filled.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        SplitIconPainter(colour).paint(painter, QSizeF(18, 18));
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace kavro
