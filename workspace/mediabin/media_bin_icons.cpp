/*
 * Paints the bin's icons with strokes instead of loading images. mediaBinIcon prepares a
 * transparent pixmap and a round-capped pen, then hands the painter to draw, which picks the
 * strokes for the icon; the two grid icons share drawSquares. Coordinates are in a 16 by 16 space.
 */
#include "workspace/mediabin/media_bin_icons.h"

#include <QPainter>
#include <QPixmap>

#include "platform/theme/theme_colours.h"

namespace kavro {
namespace {

void drawSquares(QPainter& painter, int perSide) {
    // The squares share a span of 14 units. With 2 per side a cell is 7, so squares of 5.5 start
    // at 1.5 and 8.5 and end at 7 and 14, which leaves a gap of 1.5 between them.
    const double cell = 14.0 / perSide;
    for (int row = 0; row < perSide; ++row) {
        for (int column = 0; column < perSide; ++column) {
            painter.drawRect(QRectF(1 + column * cell + 0.5, 1 + row * cell + 0.5, cell - 1.5, cell - 1.5));
        }
    }
}

void draw(QPainter& painter, MediaBinIcon icon) {
    switch (icon) {
        case MediaBinIcon::parentFolder:
            painter.drawLine(QPointF(8, 3), QPointF(8, 13));
            painter.drawLine(QPointF(8, 3), QPointF(4, 7));
            painter.drawLine(QPointF(8, 3), QPointF(12, 7));
            break;
        case MediaBinIcon::newFolder:
            painter.drawRoundedRect(QRectF(1.5, 3.5, 13, 10), 1.5, 1.5);
            painter.drawLine(QPointF(8, 6), QPointF(8, 11));
            painter.drawLine(QPointF(5.5, 8.5), QPointF(10.5, 8.5));
            break;
        case MediaBinIcon::import:
            painter.drawLine(QPointF(8, 1.5), QPointF(8, 10));
            painter.drawLine(QPointF(8, 10), QPointF(4.5, 6.5));
            painter.drawLine(QPointF(8, 10), QPointF(11.5, 6.5));
            painter.drawLine(QPointF(2, 14), QPointF(14, 14));
            break;
        case MediaBinIcon::list:
            for (double y : {3.5, 8.0, 12.5}) painter.drawLine(QPointF(2, y), QPointF(14, y));
            break;
        case MediaBinIcon::thumbnails:
            drawSquares(painter, 2);
            break;
        case MediaBinIcon::mosaic:
            drawSquares(painter, 3);
            break;
    }
}

}  // namespace

QIcon mediaBinIcon(MediaBinIcon icon) {
    QPixmap pixmap(32, 32);
    // The ratio makes 16 logical pixels of the 32 real ones. It must be set before the painter
    // opens, or the strokes would fill only the top left quarter.
    pixmap.setDevicePixelRatio(2.0);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kBinIconColour, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    draw(painter, icon);
    painter.end();
    return QIcon(pixmap);
}

}  // namespace kavro
