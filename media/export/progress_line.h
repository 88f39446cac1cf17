#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "media/export/export_section.h"

namespace kavro {

// Seconds of output written, from a machine-readable progress line "out_time_us=<n>" with a whole
// n ≥ 0; nothing for any other line (other keys, "N/A", negative or malformed values).
std::optional<double> parseFfmpegProgressLine(std::string_view line);

// Overall export progress while section `section` has rendered `seconds` of its output: the frames
// done over the montage's frames, scaled into 0..0.95 (the rest is the join and the checks).
double sectionRunProgress(const ExportSection& section, std::int64_t timelineDurationMs, double seconds);
// Overall progress once the section is rendered.
double sectionDoneProgress(const ExportSection& section, std::int64_t timelineDurationMs);
// Overall progress while the join has written `seconds`: 0.95..0.99.
double joinRunProgress(std::int64_t timelineDurationMs, double seconds);

}  // namespace kavro
