#pragma once

#include <array>
#include <string_view>

#include "document/color_grade.h"

namespace kavro {

// One row of the colour section: the grade's field it edits, its bounds and its hover text.
struct ColorGradeRow {
    std::string_view key;
    std::string_view label;
    double minimum;
    double maximum;
    std::string_view tooltip;
    double ColorGrade::*field;
};

// Brightness, exposure, contrast, saturation, temperature and vibrance, in the order shown.
const std::array<ColorGradeRow, 6>& colorGradeRows();

ColorGrade gradeWithRow(const ColorGrade& grade, const ColorGradeRow& row, double value);

}  // namespace kavro
