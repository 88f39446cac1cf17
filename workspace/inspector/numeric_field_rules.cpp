#include "workspace/inspector/numeric_field_rules.h"

#include <algorithm>

#include "workspace/timeline/decimal_text.h"

namespace kavro {

SliderRange sliderRangeFor(double minimum, double maximum) {
    return {minimum, maximum > minimum ? maximum : minimum + 0.001};
}

std::optional<double> submittedFieldValue(std::string_view text, double minimum, double maximum) {
    const std::optional<double> value = readDecimal(text);
    if (!value) return std::nullopt;
    // The given maximum, not the slider's: a field whose bounds meet reports its only value.
    return std::max(minimum, std::min(*value, maximum));
}

}  // namespace kavro
