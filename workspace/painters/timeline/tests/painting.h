#pragma once

#include <QImage>
#include <QPainter>

namespace kavro::test {

// A transparent image of that size with `painter` painted over all of it.
template <class Painter>
QImage paintInto(const Painter& painter, int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter qp(&image);
    painter.paint(qp, QSizeF(width, height));
    qp.end();
    return image;
}

inline bool isPainted(const QImage& image, int x, int y) { return qAlpha(image.pixel(x, y)) > 0; }

}  // namespace kavro::test
