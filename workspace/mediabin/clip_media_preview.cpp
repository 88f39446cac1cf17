/*
 * Works out what a clip tile shows from its size: thumbnail times spread over the source span, and
 * the height given to the waveform.
 */
#include "workspace/mediabin/clip_media_preview.h"

#include <algorithm>
#include <cmath>

namespace kavro {

std::vector<std::int64_t> filmstripFrameTimes(ClipKind kind, std::int64_t startMs, std::int64_t endMs,
                                              double widthPx) {
    if (kind == ClipKind::audio) return {};
    const double wanted = std::isfinite(widthPx) ? std::ceil(widthPx / 100.0) : 1.0;
    // 250 px gives ceil(2.5) = 3 frames; for a span of 0 to 9000 ms they fall at 0, 3000 and 6000.
    const auto count = static_cast<std::int64_t>(std::clamp(wanted, 1.0, 12.0));
    std::vector<std::int64_t> times;
    for (std::int64_t i = 0; i < count; ++i) {
        const auto offset = static_cast<std::int64_t>(
            std::llround(static_cast<double>(i) * static_cast<double>(endMs - startMs) / count));
        times.push_back(std::min(endMs - 1, startMs + offset));
    }
    return times;
}

double clipWaveformHeight(ClipKind kind, double heightPx) {
    // The negated comparison makes a NaN height give 0 as well.
    if (kind == ClipKind::image || !(heightPx >= 22.0)) return 0.0;
    return kind == ClipKind::audio ? heightPx : std::min(heightPx / 2.0, 18.0);
}

}  // namespace kavro
