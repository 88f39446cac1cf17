#pragma once

#include <QImage>
#include <algorithm>

#include "media/export/color_grade_matrix.h"

namespace kavro::testing {

// The colour matrix applied in double precision, pixel by pixel: the reference the monitor's
// fixed-point filter is held to, and the per-paint cost it replaced.
inline QImage exactlyFilteredThroughColorMatrix(const QImage& picture, const ColorMatrix& matrix) {
    const auto channel = [&](int row, int r, int g, int b, int a) {
        const double* k = &matrix[static_cast<std::size_t>(row) * 5];
        return std::clamp(static_cast<int>(k[0] * r + k[1] * g + k[2] * b + k[3] * a + k[4] + 0.5), 0, 255);
    };
    QImage result = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const int a = qAlpha(line[x]);
            if (a == 0 && matrix[19] <= 0.0) continue;
            const QRgb p = a == 255 ? line[x] : qUnpremultiply(line[x]);
            const int r = qRed(p), g = qGreen(p), b = qBlue(p);
            line[x] = qPremultiply(qRgba(channel(0, r, g, b, a), channel(1, r, g, b, a),
                                         channel(2, r, g, b, a), channel(3, r, g, b, a)));
        }
    }
    return result;
}

}  // namespace kavro::testing
