#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>

// Draws text into a box: lines break at "\n" and between words; the last line that fits the box
// ends in an ellipsis when text remains. The lines stand at the top of the box unless the
// alignment asks for the vertical centre; each line is aligned left unless it asks for the right.
void drawTextBox(QPainter& painter, const QRectF& box, const QString& text, const QFont& font,
                 const QColor& color, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);
