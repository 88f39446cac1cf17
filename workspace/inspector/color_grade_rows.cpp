/*
 * Holds the fixed table of grade rows and the one function that writes a value through a row,
 * using the row's member pointer so that callers need no branch per field.
 */
#include "workspace/inspector/color_grade_rows.h"

namespace kavro {

const std::array<ColorGradeRow, 6>& colorGradeRows() {
    static const std::array<ColorGradeRow, 6> rows{{
        {"brightness", "Luminosité", -1, 1, "Luminosité", &ColorGrade::brightness},
        {"exposure", "Exposition", -4, 4, "Exposition", &ColorGrade::exposure},
        {"contrast", "Contraste", -1, 1, "Contraste", &ColorGrade::contrast},
        {"saturation", "Saturation", 0, 2, "Saturation", &ColorGrade::saturation},
        {"temperature", "Température", -1, 1, "Température : bleu froid à gauche, rouge chaud à droite.",
         &ColorGrade::temperature},
        {"vibrance", "Vibrance", -1, 1,
         "Vibrance : ajuste l’intensité des couleurs en complément de la saturation.", &ColorGrade::vibrance},
    }};
    return rows;
}

// Works on a copy and does not clamp: the row's minimum and maximum are left to the caller. With
// the contrast row and 0.5, only contrast differs in the result.
ColorGrade gradeWithRow(const ColorGrade& grade, const ColorGradeRow& row, double value) {
    ColorGrade changed = grade;
    changed.*row.field = value;
    return changed;
}

}  // namespace kavro
