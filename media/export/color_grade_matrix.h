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

// Whether the grade's matrix is beyond colorchannelmixer (an offset, or a colour multiplier outside
// -2..2), so that it is applied through the table gradeCube writes.
bool gradeNeedsCube(const ColorGrade& grade);

// The ffmpeg filter that applies the grade's matrix to RGB(A) pixels, each channel clipped to
// 0..255: colorchannelmixer where it can, else lut3d reading `cubeFile`, the grade's gradeCube.
// The table gives the per-pixel formula's picture at a small part of its cost.
std::string gradeFilter(const ColorGrade& grade, const std::string& cubeFile);

// The grade as a 3D colour table in the .cube text form (33 points a side, red fastest).
std::string gradeCube(const ColorGrade& grade);

}  // namespace kavro
