/*
 * Cuts the montage into sections of whole frames and describes them to the steps that render and
 * join them. Times in ms become frames through frameAtMs, and cutExportSections then works in
 * frames only. sectionStartMs and sectionDurationSeconds convert back from those frames, so
 * positions and lengths follow the rounded cuts rather than the clips' own times.
 */
#include <algorithm>
#include <stdexcept>

#include "document/time_limits.h"
#include "media/export/export_section.h"
#include "media/export/fixed_point.h"

namespace kavro {
namespace {

constexpr double kMinHardwareSectionSeconds = 10.0;
constexpr double kMinHardwareTotalSeconds = 30.0;

struct ClipFrames {
    std::int64_t start;
    std::int64_t end;
};

// Both ends are rounded from absolute times, so clips that meet on the timeline meet on the same
// frame. A clip from 10 to 15 ms at 30 fps gets 0 and 0 and lands in no section.
ClipFrames framesOf(const TimelineClip& clip, int fps) {
    return {frameAtMs(clip.atMs, fps), frameAtMs(clipTimelineEnd(clip), fps)};
}

}  // namespace

double sectionStartMs(const ExportSection& section) {
    return static_cast<double>(section.startFrame) * 1000.0 / section.fps;
}

double sectionDurationSeconds(const ExportSection& section) {
    return static_cast<double>(section.frameCount) / section.fps;
}

// Hidden tracks make no difference here: a video on one still takes an input number in
// buildFfmpegArguments.
bool readsPicture(const TimelineClip& clip) {
    return clip.kind == ClipKind::video || clip.kind == ClipKind::image;
}

bool isDrawn(const TimelineDocument& document, const TimelineClip& clip) {
    return clip.kind != ClipKind::audio && !trackById(document, clip.trackId).hidden;
}

std::int64_t frameAtMs(std::int64_t ms, int fps) {
    if (fps <= 0) throw std::invalid_argument("frame rate must be positive");
    const std::int64_t scaled = ms * fps;  // below 2^40 for any document time
    // Halves round away from zero, in integers: 50 ms at 30 fps is 1.5 frames, (3000 + 1000) /
    // 2000 = 2, and -50 ms gives -2.
    return scaled >= 0 ? (2 * scaled + 1000) / 2000 : -((-2 * scaled + 1000) / 2000);
}

std::vector<ExportSection> cutExportSections(const TimelineDocument& document, int fps) {
    const std::int64_t maxFrames = frameAtMs(kMaxTimelineMs, fps);
    const std::int64_t total =
        std::clamp<std::int64_t>(frameAtMs(timelineDuration(document), fps), 1, maxFrames);
    std::vector<ClipFrames> frames;
    frames.reserve(document.clips().size());
    std::vector<std::int64_t> boundaries{0, total};
    for (const auto& clip : document.clips()) {
        frames.push_back(framesOf(clip, fps));
        boundaries.push_back(frames.back().start);
        boundaries.push_back(frames.back().end);
    }
    std::sort(boundaries.begin(), boundaries.end());
    boundaries.erase(std::unique(boundaries.begin(), boundaries.end()), boundaries.end());

    std::vector<ExportSection> sections;
    for (std::size_t i = 0; i + 1 < boundaries.size(); ++i) {
        const std::int64_t low = boundaries[i];
        const std::int64_t high = boundaries[i + 1];
        // The total is itself a boundary, so stopping here never splits a stretch.
        if (low >= total) break;
        ExportSection section{low, high - low, {}, fps};
        for (std::size_t c = 0; c < frames.size(); ++c) {
            // No clip starts or ends inside a stretch, so a clip covers all of it or none. Clips
            // on frames 0-60 and 30-90 give 0-30, 30-60 with both, and 60-90.
            if (frames[c].start <= low && frames[c].end >= high) section.clips.push_back(document.clips()[c]);
        }
        sections.push_back(std::move(section));
    }
    return sections;
}

bool sectionsSuitHardwareEncoder(const std::vector<ExportSection>& sections) {
    if (sections.empty()) return false;
    double total = 0.0;
    for (const auto& section : sections) {
        const double seconds = sectionDurationSeconds(section);
        if (seconds < kMinHardwareSectionSeconds) return false;
        total += seconds;
    }
    return total >= kMinHardwareTotalSeconds;
}

std::string sectionFileName(std::size_t index) { return "section_" + std::to_string(index) + ".mkv"; }

std::string sectionListText(const std::vector<ExportSection>& sections) {
    std::string text;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        if (i > 0) text += '\n';
        text += "file '" + sectionFileName(i) + "'\nduration " + fmt6(sectionDurationSeconds(sections[i]));
    }
    return text;
}

}  // namespace kavro
