#pragma once

#include <array>

#include <QImage>

namespace kavro {

// Rows red, green, blue, alpha; columns the red, green, blue and alpha multipliers and an offset in
// 0..255 units; row-major.
using ColorMatrix = std::array<double, 20>;

// The picture drawn through the colour matrix, pixel by pixel on straight (not premultiplied)
// colours, each channel clamped to 0..255; premultiplied ARGB out.
QImage filteredThroughColorMatrix(const QImage& picture, const ColorMatrix& matrix);

}  // namespace kavro
