#pragma once

#include <QImage>

#include "media/export/color_grade_matrix.h"

namespace kavro {

// The picture drawn through the colour matrix, pixel by pixel on straight (not premultiplied)
// colours, each channel rounded and clamped to 0..255; premultiplied ARGB out. The matrix is applied
// in 16.16 fixed point through per-channel tables built once per call: a channel departs from the
// exact formula by one level at most, and only where the exact value lies a hair from a half level.
QImage filteredThroughColorMatrix(const QImage& picture, const ColorMatrix& matrix);

}  // namespace kavro
