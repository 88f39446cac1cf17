#pragma once

namespace kavro {

// A clip's colour correction; the defaults are the neutral grade.
struct ColorGrade {
    double brightness = 0.0;
    double exposure = 0.0;
    double contrast = 0.0;
    double saturation = 1.0;
    double temperature = 0.0;
    double vibrance = 0.0;

    bool operator==(const ColorGrade&) const = default;
};

}  // namespace kavro
