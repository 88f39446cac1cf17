/*
 * Wraps text to the box's width, cuts the lines to its height, then draws them one by one. The
 * three steps share one set of font metrics, so widths measured while wrapping still hold when
 * drawing.
 */
#include "installer/text_box.h"

#include <QFontMetricsF>
#include <QStringList>

namespace {

// Fills lines greedily. Runs of spaces shrink to one, an empty paragraph keeps an empty line, and
// a word wider than the box gets its own line, elided when drawn.
QStringList wrapLines(const QString& text, const QFontMetricsF& metrics, double width) {
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QString line;
        for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
                lines.append(line);
                line = word;
            } else {
                line = longer;
            }
        }
        lines.append(line);
    }
    return lines;
}

}  // namespace

void drawTextBox(QPainter& painter, const QRectF& box, const QString& text, const QFont& font,
                 const QColor& color, Qt::Alignment alignment) {
    const QFontMetricsF metrics(font);
    QStringList lines = wrapLines(text, metrics, box.width());
    const qsizetype fitting = std::max<qsizetype>(1, qsizetype(box.height() / metrics.lineSpacing()));
    if (lines.size() > fitting) {
        const QString rest = lines.mid(fitting - 1).join(QLatin1Char(' '));
        lines = lines.mid(0, fitting - 1);
        lines.append(metrics.elidedText(rest, Qt::ElideRight, box.width()));
    }
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    const double textHeight = lines.size() * metrics.lineSpacing();
    const double top = alignment & Qt::AlignVCenter ? box.top() + (box.height() - textHeight) / 2 : box.top();
    // drawText places text by its baseline, hence the ascent.
    double baseline = top + metrics.ascent();
    for (const QString& line : lines) {
        const QString shown = metrics.elidedText(line, Qt::ElideRight, box.width());
        const double left =
            alignment & Qt::AlignRight ? box.right() - metrics.horizontalAdvance(shown) : box.left();
        painter.drawText(QPointF(left, baseline), shown);
        baseline += metrics.lineSpacing();
    }
    painter.restore();
}
