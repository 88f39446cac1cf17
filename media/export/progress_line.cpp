/*
 * Turns ffmpeg's progress output into one overall fraction for the export. A parsed line gives
 * seconds written, which count as frames while sections render and as a share of the timeline
 * during the join. Rendering fills 0 to 0.95 and the join goes on from there to 0.99.
 */
#include "media/export/progress_line.h"

#include <algorithm>
#include <charconv>

namespace kavro {
namespace {

constexpr std::string_view kOutTimeKey = "out_time_us=";
constexpr double kRenderShare = 0.95;
constexpr double kJoinShare = 0.04;

std::string_view withoutLineEnd(std::string_view text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' '))
        text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<double> parseFfmpegProgressLine(std::string_view line) {
    if (!line.starts_with(kOutTimeKey)) return std::nullopt;
    const std::string_view digits = withoutLineEnd(line.substr(kOutTimeKey.size()));
    std::int64_t microseconds = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), microseconds);
    // The whole rest of the line must be a number: "N/A" fails at once and "12x" stops before its
    // end, and both give no value.
    if (ec != std::errc() || end != digits.data() + digits.size() || microseconds < 0) return std::nullopt;
    return static_cast<double>(microseconds) / 1'000'000.0;
}

double renderedFrames(const ExportSection& section, double seconds) {
    // Clamped so that one section never counts more than its own length.
    return std::clamp(seconds, 0.0, sectionDurationSeconds(section)) * section.fps;
}

// An empty montage is never exported: its progress stays at 0.
double renderProgress(double frames, std::int64_t timelineDurationMs, int fps) {
    const double total = static_cast<double>(timelineDurationMs) * fps / 1000.0;
    // For 10000 ms at 30 fps the total is 300 frames, so 150 frames give 0.475.
    const double share = total > 0.0 ? frames / total : 0.0;
    return std::clamp(share * kRenderShare, 0.0, kRenderShare);
}

double joinRunProgress(std::int64_t timelineDurationMs, double seconds) {
    const double total = static_cast<double>(timelineDurationMs) / 1000.0;
    // 5 seconds of a 10000 ms timeline add 0.02, giving 0.97.
    const double share = total > 0.0 ? seconds / total * kJoinShare : 0.0;
    return std::clamp(kRenderShare + share, kRenderShare, kRenderShare + kJoinShare);
}

}  // namespace kavro
