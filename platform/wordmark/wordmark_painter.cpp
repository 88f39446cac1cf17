/*
 * Scales the parsed drawing evenly to fit the given area, centres it and fills its groups in
 * order, leaving the painter's state as it was.
 */
#include "platform/wordmark/wordmark_painter.h"

#include <algorithm>
#include <cmath>
#include <utility>

// drawing_ is read from text_, not from the moved-out parameter, so text_ must stay declared
// before drawing_.
WordmarkPainter::WordmarkPainter(QString text)
    : text_(std::move(text)), drawing_(WordmarkDrawing::read(text_)) {}

void WordmarkPainter::paint(QPainter& painter, QSizeF size) const {
    const bool usableArea =
        std::isfinite(size.width()) && std::isfinite(size.height()) && size.width() > 0 && size.height() > 0;
    if (drawing_.isEmpty() || !usableArea) return;

    const QSizeF design = drawing_.designSize();
    // The smaller ratio keeps both sides inside the area; isEmpty() has already ruled out a zero
    // design size.
    const double scale = std::min(size.width() / design.width(), size.height() / design.height());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate((size.width() - design.width() * scale) / 2,
                      (size.height() - design.height() * scale) / 2);
    painter.scale(scale, scale);
    for (const WordmarkFillGroup& group : drawing_.groups()) painter.fillPath(group.path, group.color);
    painter.restore();
}
