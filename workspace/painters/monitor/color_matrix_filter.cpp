#include "workspace/painters/monitor/color_matrix_filter.h"

#include <algorithm>

namespace kavro {
namespace {

int channel(const ColorMatrix& m, int row, int r, int g, int b, int a) {
    const double* k = &m[static_cast<std::size_t>(row) * 5];
    return std::clamp(static_cast<int>(k[0] * r + k[1] * g + k[2] * b + k[3] * a + k[4] + 0.5), 0, 255);
}

QRgb filteredPixel(const ColorMatrix& matrix, QRgb premultiplied) {
    const int a = qAlpha(premultiplied);
    if (a == 0 && matrix[19] <= 0.0) return premultiplied;
    // Opaque pixels, the common case of video frames, are the same premultiplied or not.
    const QRgb p = a == 255 ? premultiplied : qUnpremultiply(premultiplied);
    const int r = qRed(p), g = qGreen(p), b = qBlue(p);
    return qPremultiply(qRgba(channel(matrix, 0, r, g, b, a), channel(matrix, 1, r, g, b, a),
                              channel(matrix, 2, r, g, b, a), channel(matrix, 3, r, g, b, a)));
}

}  // namespace

QImage filteredThroughColorMatrix(const QImage& picture, const ColorMatrix& matrix) {
    QImage result = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) line[x] = filteredPixel(matrix, line[x]);
    }
    return result;
}

}  // namespace kavro
