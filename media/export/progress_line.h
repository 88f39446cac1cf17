#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "media/export/export_section.h"

namespace kavro {

// Seconds of output written, from a machine-readable progress line "out_time_us=<n>" with a whole
// n ≥ 0; nothing for any other line (other keys, "N/A", negative or malformed values).
std::optional<double> parseFfmpegProgressLine(std::string_view line);

// Frames of `section` done once its run has written `seconds` of output.
double renderedFrames(const ExportSection& section, double seconds);
// Overall export progress with `frames` of the montage's frames rendered, side by side or in one
// run: their share of all frames, scaled into 0..0.95 (the rest is the join and the checks).
double renderProgress(double frames, std::int64_t timelineDurationMs, int fps);
// Overall progress while the join has written `seconds`: 0.95..0.99.
double joinRunProgress(std::int64_t timelineDurationMs, double seconds);

}  // namespace kavro
