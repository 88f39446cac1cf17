#pragma once

#include <QPainter>
#include <QSizeF>
#include <QString>

#include "platform/wordmark/wordmark_drawing.h"

// Paints the vector wordmark fitted into an area and centred, without distortion. The text is
// read once, when the painter is made; it never changes while the painter lives. Fills are
// opaque; nothing else is drawn (no background, no outline).
class WordmarkPainter {
public:
    explicit WordmarkPainter(QString text);

    void paint(QPainter& painter, QSizeF size) const;
    bool shouldRepaint(const WordmarkPainter& old) const { return old.text_ != text_; }

    const QString& text() const { return text_; }

private:
    QString text_;
    WordmarkDrawing drawing_;
};
