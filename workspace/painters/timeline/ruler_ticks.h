#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kavro {

// The tick steps of the time ruler, in tenths of a second: 0.1 s up to 1 h.
const std::vector<std::int64_t>& rulerStepTenths();

// The first step at least 80 px wide at this scale; 1 h when none is.
std::int64_t rulerStepTenthsFor(double pps);

struct RulerTick {
    double x = 0.0;
    std::string label;

    bool operator==(const RulerTick&) const = default;
};

// The ticks of the visible part: from the last one at or left of the offset to one past the right
// edge. None for a scale, offset or width that is not a finite positive (offset: finite) number.
std::vector<RulerTick> rulerTicks(double pps, double scrollOffset, double visibleWidth);

// "12 s", "0.3 s" (steps under a second) or "HH:MM:SS" from one minute on.
std::string rulerLabel(std::int64_t tenths, std::int64_t stepTenths);

}  // namespace kavro
