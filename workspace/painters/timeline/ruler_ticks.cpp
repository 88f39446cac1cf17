/*
 * Chooses a readable tick spacing for the current scale and works out where each ruler tick falls
 * and what it says. Scale is in pixels per second, while times are whole tenths of a second, so a
 * tick's time is an exact multiple of the step and no error builds up along the ruler. rulerTicks
 * picks the step first, turns the visible range into tick indices, then positions and labels each
 * index.
 */
#include "workspace/painters/timeline/ruler_ticks.h"

#include <algorithm>
#include <cmath>

namespace kavro {

namespace {

constexpr double kMinTickSpacingPx = 80.0;
// More ticks than any screen shows: a bound against absurd widths, not a layout rule.
constexpr double kMaxTicks = 100000.0;

std::string twoDigits(std::int64_t value) { return (value < 10 ? "0" : "") + std::to_string(value); }

}  // namespace

const std::vector<std::int64_t>& rulerStepTenths() {
    // Must stay ascending, since the search returns the first step that fits and falls back on the
    // last.
    static const std::vector<std::int64_t> steps{1, 5, 10, 20, 50, 100, 300, 600, 3000, 6000, 18000, 36000};
    return steps;
}

std::int64_t rulerStepTenthsFor(double pps) {
    for (std::int64_t step : rulerStepTenths()) {
        // At 8 px per second, 50 tenths span 40 px and 100 tenths span 80 px, so the step is 10 s.
        if (static_cast<double>(step) / 10.0 * pps >= kMinTickSpacingPx) return step;
    }
    return rulerStepTenths().back();
}

std::string rulerLabel(std::int64_t tenths, std::int64_t stepTenths) {
    const std::int64_t seconds = tenths / 10;
    if (seconds >= 60) {
        return twoDigits(seconds / 3600) + ":" + twoDigits(seconds / 60 % 60) + ":" + twoDigits(seconds % 60);
    }
    if (stepTenths < 10) return std::to_string(seconds) + "." + std::to_string(tenths % 10) + " s";
    return std::to_string(seconds) + " s";
}

std::vector<RulerTick> rulerTicks(double pps, double scrollOffset, double visibleWidth) {
    if (!std::isfinite(pps) || pps <= 0 || !std::isfinite(scrollOffset) || !std::isfinite(visibleWidth) ||
        visibleWidth < 0) {
        return {};
    }
    const std::int64_t step = rulerStepTenthsFor(pps);
    const double spacing = static_cast<double>(step) / 10.0 * pps;
    // Clamped at zero so that no tick stands for a negative time.
    const double first = std::max(std::floor(scrollOffset / spacing), 0.0);
    const double last = std::ceil((visibleWidth + scrollOffset) / spacing) + 1;
    // Tested as doubles, because casting a huge index to an integer is undefined.
    if (!std::isfinite(spacing) || last - first > kMaxTicks || last * static_cast<double>(step) > 9e15)
        return {};
    std::vector<RulerTick> ticks;
    for (auto j = static_cast<std::int64_t>(first); j <= static_cast<std::int64_t>(last); ++j) {
        const std::int64_t tenths = j * step;
        ticks.push_back(
            RulerTick{static_cast<double>(tenths) / 10.0 * pps - scrollOffset, rulerLabel(tenths, step)});
    }
    return ticks;
}

}  // namespace kavro
