#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <cstdlib>

namespace kavro::test {

// Frames are compared at one small common size, so pictures of other sizes and scalings meet.
constexpr QSize kComparedSize(160, 120);

// The picture's lit area inside its black borders.
inline QRect litArea(const QImage& frame) {
    const QImage rgb = frame.convertToFormat(QImage::Format_RGB32);
    QRect lit;
    for (int y = 0; y < rgb.height(); y += 2) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); x += 2)
            if (qGray(line[x]) > 16) lit |= QRect(x, y, 2, 2);
    }
    return lit;
}

// The given area of a frame at the common size.
inline QImage comparable(const QImage& frame, QRect area) {
    return frame.convertToFormat(QImage::Format_RGB32)
        .copy(area)
        .scaled(kComparedSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Mean absolute difference of the colour channels of two comparable pictures, 0 .. 255.
inline double difference(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < kComparedSize.height(); ++y)
        for (int x = 0; x < kComparedSize.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum +=
                std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * kComparedSize.width() * kComparedSize.height());
}

}  // namespace kavro::test
