#include "media/export/color_grade_matrix.h"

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
        if (std::abs(m[cell(row, 4)]) > kNegligible) return false;
        for (std::size_t column = 0; column < 3; ++column) {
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
            filter += kChannels[row];
            filter += kChannels[column];
            filter += '=' + fmt8(m[cell(row, column)]);
        }
    }
    return filter;
}

// clip(<terms>,0,255) for one output channel of the geq form.
std::string geqChannel(const ColorMatrix& m, std::size_t row) {
    static constexpr std::array<std::string_view, 3> kSamples{"r(X,Y)", "g(X,Y)", "b(X,Y)"};
    std::string sum;
    const auto add = [&sum](const std::string& term) {
        if (!sum.empty()) sum += '+';
        sum += term;
    };
    for (std::size_t column = 0; column < 3; ++column) {
        const double multiplier = m[cell(row, column)];
        if (std::abs(multiplier) < kNegligible) continue;
        add(multiplier == 1.0 ? std::string(kSamples[column])
                              : fmt8(multiplier) + "*" + std::string(kSamples[column]));
    }
    const double offset = m[cell(row, 4)];
    if (std::abs(offset) > kNegligible) add(fmt8(offset));
    return "clip(" + (sum.empty() ? std::string("0") : sum) + ",0,255)";
}

std::string geqFilter(const ColorMatrix& m) {
    return "geq=r='" + geqChannel(m, 0) + "':g='" + geqChannel(m, 1) + "':b='" + geqChannel(m, 2) +
           "':a='alpha(X,Y)'";
}

}  // namespace

ColorMatrix colorGradeMatrix(const ColorGrade& grade) {
    const double gain = std::pow(2.0, grade.exposure) * (grade.contrast + 1.0);
    const double saturation = grade.saturation * (1.0 + grade.vibrance * 0.5);
    const std::array<double, 3> rowGain{1.0 + kTemperatureShift * grade.temperature, 1.0,
                                        1.0 - kTemperatureShift * grade.temperature};
    const double offset = (grade.brightness - grade.contrast / 2.0) * 255.0;
    ColorMatrix m{};
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            const double own = row == column ? saturation : 0.0;
            m[cell(row, column)] = gain * rowGain[row] * (kLumaWeights[column] * (1.0 - saturation) + own);
        }
        m[cell(row, 4)] = offset;
    }
    m[cell(3, 3)] = 1.0;
    return m;
}

bool isNeutralGrade(const ColorGrade& grade) { return grade == ColorGrade{}; }

std::string gradeFilter(const ColorGrade& grade) {
    const ColorMatrix m = colorGradeMatrix(grade);
    return mixerCanApply(m) ? mixerFilter(m) : geqFilter(m);
}

}  // namespace kavro
