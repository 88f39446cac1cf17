/*
 * Finds the gap around a time on one track, and closes the stretches that all tracks leave empty
 * together. Closing merges the clip spans into a list of cumulative shifts, checks the locks, then
 * moves clips left by the shift in force at their start. Refusals are thrown as FormatError before
 * a new document is built.
 */
#include "workspace/timeline/timeline_gaps.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "document/format_error.h"
#include "workspace/timeline/decimal_text.h"

namespace kavro {

std::optional<TimelineGap> findGapAt(const TimelineDocument& document, const std::string& trackId,
                                     std::int64_t timeMs) {
    std::int64_t gapStart = 0;
    std::optional<std::int64_t> gapEnd;
    // The order of the clips does not matter: gapStart rises to the latest end, gapEnd falls to
    // the earliest start. Clips at 0-1000 and 3000-4000 give 1000-3000 for time 2000, and also for
    // 1000, since a clip's end is exclusive.
    for (const TimelineClip& clip : document.clips()) {
        if (clip.trackId != trackId) continue;
        const std::int64_t end = clipTimelineEnd(clip);
        if (clip.atMs <= timeMs && timeMs < end) return std::nullopt;
        if (end <= timeMs) gapStart = std::max(gapStart, end);
        if (clip.atMs > timeMs) gapEnd = gapEnd ? std::min(*gapEnd, clip.atMs) : clip.atMs;
    }
    if (!gapEnd || *gapEnd - gapStart <= 0) return std::nullopt;
    return TimelineGap{trackId, gapStart, *gapEnd};
}

namespace {

struct ShiftPoint {
    std::int64_t startMs;
    std::int64_t shiftMs;
};

// The running total of gap lengths, recorded at the start of each clip that follows a gap.
std::vector<ShiftPoint> gapShiftPoints(const TimelineDocument& document) {
    std::vector<std::pair<std::int64_t, std::int64_t>> spans;
    for (const TimelineClip& clip : document.clips()) spans.emplace_back(clip.atMs, clipTimelineEnd(clip));
    std::stable_sort(spans.begin(), spans.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<ShiftPoint> points;
    std::int64_t coveredEnd = 0;
    std::int64_t total = 0;
    // Spans 1000-2000, 1500-3000 and 5000-6000 give the points (1000, 1000) and (5000, 3000): the
    // clips then start at 0, 500 and 2000.
    for (const auto& [start, end] : spans) {
        if (start > coveredEnd) {
            total += start - coveredEnd;
            points.push_back(ShiftPoint{start, total});
        }
        // A short clip inside a longer one must not pull the covered end back, or a false gap
        // would follow.
        coveredEnd = std::max(coveredEnd, end);
    }
    return points;
}

std::int64_t shiftAt(const std::vector<ShiftPoint>& points, std::int64_t timeMs) {
    std::int64_t shift = 0;
    // The points ascend by start, so the last match wins; before the first point the shift is 0.
    for (const ShiftPoint& point : points) {
        if (point.startMs <= timeMs) shift = point.shiftMs;
    }
    return shift;
}

}  // namespace

TimelineDocument closeAllGaps(const TimelineDocument& document) {
    if (document.clips().empty()) throw FormatError("Le montage est vide.");
    const std::vector<ShiftPoint> points = gapShiftPoints(document);
    if (points.empty()) throw FormatError("Aucun vide à fermer dans ce montage.");
    // A locked track blocks the sweep only if one of its clips would move.
    for (const TimelineClip& clip : document.clips()) {
        if (shiftAt(points, clip.atMs) > 0 && trackById(document, clip.trackId).locked) {
            throw FormatError("Déverrouillez les pistes avant de fermer les vides.");
        }
    }
    const SharedList<TimelineClip> clips =
        document.clips().transformed([&points](const TimelineClip& clip) -> std::optional<TimelineClip> {
            const std::int64_t shift = shiftAt(points, clip.atMs);
            if (shift == 0) return std::nullopt;
            return copyClipWith(clip, ClipChanges{.atMs = clip.atMs - shift});
        });
    return copyTimelineWith(document, DocumentChanges{.clips = clips});
}

std::string closeGapMenuLabel(const TimelineGap& gap) {
    return "Supprimer ce vide (" + fixedDecimals(static_cast<double>(gap.endMs - gap.startMs) / 1000.0, 2) +
           " s)";
}

}  // namespace kavro
