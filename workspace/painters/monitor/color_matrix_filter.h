#pragma once

#include <QImage>

#include "media/export/color_grade_matrix.h"

namespace kavro {

// The picture drawn through the colour matrix, pixel by pixel on straight (not premultiplied)
// colours, each channel clamped to 0..255; premultiplied ARGB out.
QImage filteredThroughColorMatrix(const QImage& picture, const ColorMatrix& matrix);

}  // namespace kavro
