/*
 * Turns a colour grade into one matrix, and that matrix into ffmpeg filter text. gradeNeedsCube,
 * gradeFilter and gradeCube each compute the matrix afresh from the grade, and nothing is kept
 * between calls. mixerCanApply settles the route for the first two alike, so when gradeNeedsCube
 * is true, gradeCube's text must be written under the file name given to gradeFilter.
 */
#include "media/export/color_grade_matrix.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "media/export/fixed_point.h"

namespace kavro {
namespace {

constexpr double kNegligible = 1e-12;
constexpr double kMixerLimit = 2.0;
constexpr std::array<double, 3> kLumaWeights{0.2126, 0.7152, 0.0722};
constexpr double kTemperatureShift = 0.15;

constexpr std::size_t cell(std::size_t row, std::size_t column) { return row * 5 + column; }

bool mixerCanApply(const ColorMatrix& m) {
    for (std::size_t row = 0; row < 3; ++row) {
        // The mixer has no constant term, so a real offset rules it out. Brightness 0.1 and
        // contrast 0.2 cancel to none; the tolerance absorbs rounding residue in such cases.
        if (std::abs(m[cell(row, 4)]) > kNegligible) return false;
        for (std::size_t column = 0; column < 3; ++column) {
            // Exposure 1 alone puts exactly 2 on the diagonal and still passes; temperature 1 on
            // top makes red 2.3 and needs the table.
            if (std::abs(m[cell(row, column)]) > kMixerLimit) return false;
        }
    }
    return true;
}

std::string mixerFilter(const ColorMatrix& m) {
    static constexpr std::string_view kChannels = "rgb";
    std::string filter = "colorchannelmixer=";
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            if (row + column > 0) filter += ':';
            // Output channel first, then the input it draws on: rg is the share of green in red.
            filter += kChannels[row];
            filter += kChannels[column];
            filter += '=' + fmt8(m[cell(row, column)]);
        }
    }
    return filter;
}

}  // namespace

ColorMatrix colorGradeMatrix(const ColorGrade& grade) {
    const double gain = std::pow(2.0, grade.exposure) * (grade.contrast + 1.0);
    const double saturation = grade.saturation * (1.0 + grade.vibrance * 0.5);
    const std::array<double, 3> rowGain{1.0 + kTemperatureShift * grade.temperature, 1.0,
                                        1.0 - kTemperatureShift * grade.temperature};
    // Contrast pivots on mid grey: at 0.2 alone the gain is 1.2 and the offset -25.5, so 127.5
    // becomes 153 - 25.5 = 127.5.
    const double offset = (grade.brightness - grade.contrast / 2.0) * 255.0;
    ColorMatrix m{};
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            const double own = row == column ? saturation : 0.0;
            // The luma weights add up to 1, so each row sums to gain times rowGain whatever the
            // saturation, and greys keep their level when it changes.
            m[cell(row, column)] = gain * rowGain[row] * (kLumaWeights[column] * (1.0 - saturation) + own);
        }
        m[cell(row, 4)] = offset;
    }
    m[cell(3, 3)] = 1.0;
    return m;
}

bool isNeutralGrade(const ColorGrade& grade) { return grade == ColorGrade{}; }

bool gradeNeedsCube(const ColorGrade& grade) { return !mixerCanApply(colorGradeMatrix(grade)); }

std::string gradeFilter(const ColorGrade& grade, const std::string& cubeFile) {
    const ColorMatrix m = colorGradeMatrix(grade);
    return mixerCanApply(m) ? mixerFilter(m) : "lut3d=file=" + cubeFile + ":interp=tetrahedral";
}

// The matrix and its clipping sampled on a 33-point grid: between the points the table is linear,
// as the matrix is, so it departs from the exact formula only in the cells the clipping cuts.
std::string gradeCube(const ColorGrade& grade) {
    constexpr int kPoints = 33;
    const ColorMatrix m = colorGradeMatrix(grade);
    std::string cube = "LUT_3D_SIZE " + formatInteger(kPoints) + "\n";
    // A line is 27 characters: three values of 8, such as 0.501961, each with a separator.
    cube.reserve(cube.size() + std::size_t(kPoints * kPoints * kPoints) * 27);
    for (int b = 0; b < kPoints; ++b) {
        for (int g = 0; g < kPoints; ++g) {
            for (int r = 0; r < kPoints; ++r) {  // red runs fastest
                const std::array<double, 3> in{255.0 * r / (kPoints - 1), 255.0 * g / (kPoints - 1),
                                               255.0 * b / (kPoints - 1)};
                for (std::size_t row = 0; row < 3; ++row) {
                    double value = m[cell(row, 4)];
                    for (std::size_t column = 0; column < 3; ++column)
                        value += m[cell(row, column)] * in[column];
                    cube += formatFixed(std::clamp(value, 0.0, 255.0) / 255.0, 6);
                    cube += row < 2 ? ' ' : '\n';
                }
            }
        }
    }
    return cube;
}

}  // namespace kavro
