#include "workspace/painters/monitor/color_matrix_filter.h"

#include <algorithm>

namespace kavro {
namespace {

int channel(const ColorMatrix& m, int row, int r, int g, int b, int a) {
    const double* k = &m[static_cast<std::size_t>(row) * 5];
    return std::clamp(static_cast<int>(k[0] * r + k[1] * g + k[2] * b + k[3] * a + k[4] + 0.5), 0, 255);
}

}  // namespace

QImage filteredThroughColorMatrix(const QImage& picture, const ColorMatrix& matrix) {
    QImage straight = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < straight.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(straight.scanLine(y));
        for (int x = 0; x < straight.width(); ++x) {
            const QRgb p = line[x];
            const int r = qRed(p), g = qGreen(p), b = qBlue(p), a = qAlpha(p);
            line[x] = qRgba(channel(matrix, 0, r, g, b, a), channel(matrix, 1, r, g, b, a),
                            channel(matrix, 2, r, g, b, a), channel(matrix, 3, r, g, b, a));
        }
    }
    return straight.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace kavro
