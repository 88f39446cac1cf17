#pragma once

#include <optional>
#include <string_view>

namespace kavro {

// The slider's range of a numeric property field: minimum .. maximum, or a sliver above the
// minimum when the bounds meet or cross, so the slider always has room to move.
struct SliderRange {
    double minimum = 0;
    double maximum = 0;

    bool operator==(const SliderRange&) const = default;
};
SliderRange sliderRangeFor(double minimum, double maximum);

// What a submitted text reports: the number clamped to minimum .. maximum, or nothing when the text
// holds no finite number.
std::optional<double> submittedFieldValue(std::string_view text, double minimum, double maximum);

}  // namespace kavro
