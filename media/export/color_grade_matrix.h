#pragma once

#include <array>
#include <string>

#include "document/color_grade.h"

namespace kavro {

// Rows red, green, blue, alpha; columns the red, green, blue and alpha multipliers and an offset in
// 0..255 units; row-major. The one colour matrix of monitor, capture and export.
using ColorMatrix = std::array<double, 20>;

ColorMatrix colorGradeMatrix(const ColorGrade& grade);

// True for the neutral grade (brightness 0, exposure 0, contrast 0, saturation 1, temperature 0,
// vibrance 0), which is drawn without any filter.
bool isNeutralGrade(const ColorGrade& grade);

// The ffmpeg filter that applies the grade's matrix to RGBA pixels: colorchannelmixer when it has no
// offset and every colour multiplier lies in -2..2, else a geq with each channel clipped to 0..255.
std::string gradeFilter(const ColorGrade& grade);

}  // namespace kavro
