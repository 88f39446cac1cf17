/*
 * Shares the montage's frames out among encoder runs. The total frame count gives a target share;
 * sections are cut into pieces near that size, and the pieces are packed into runs in the order of
 * the sections. No frame is added or lost on the way, so the runs add up to the same length as the
 * sections.
 */
#include "media/export/section_runs.h"

#include <algorithm>

#include "media/export/one_run_montage.h"

namespace kavro {
namespace {

constexpr std::int64_t kShortestShareSeconds = 2;

// A section well over a share is cut into equal pieces of about a share; one a little over it stays
// whole, which costs less than one more short run.
std::vector<ExportSection> piecesOf(const ExportSection& section, std::int64_t share) {
    // With a share of 225 frames the limit is 337: a section of 337 frames stays whole, one of 338
    // becomes two pieces.
    const std::int64_t count =
        section.frameCount > share * 3 / 2 ? (section.frameCount + share - 1) / share : 1;
    std::vector<ExportSection> pieces;
    std::int64_t done = 0;
    for (std::int64_t n = 1; n <= count; ++n) {
        // Each end is computed from the whole length, so rounding never adds up: 100 frames in 3
        // pieces end at 33, 66 and 100.
        const std::int64_t end = section.frameCount * n / count;
        pieces.push_back({section.startFrame + done, end - done, section.clips, section.fps});
        done = end;
    }
    return pieces;
}

std::int64_t framesOf(const std::vector<ExportSection>& sections) {
    std::int64_t frames = 0;
    for (const ExportSection& section : sections) frames += section.frameCount;
    return frames;
}

}  // namespace

std::vector<SectionRun> planSectionRuns(const CompileContext& media,
                                        const std::vector<ExportSection>& sections, int runsAtOnce) {
    if (sections.empty()) return {};
    if (std::all_of(sections.begin(), sections.end(),
                    [&](const ExportSection& section) { return isPlainSection(media, section); })) {
        return {{sections, true}};
    }
    const std::int64_t total = framesOf(sections);
    const std::int64_t parts = std::max(1, runsAtOnce);
    // 900 frames at 30 fps for 4 runs give 225 each; 100 frames would give 25, raised to the
    // minimum of 60.
    const std::int64_t share =
        std::max((total + parts - 1) / parts, kShortestShareSeconds * sections.front().fps);
    std::vector<SectionRun> runs;
    for (const ExportSection& section : sections) {
        for (ExportSection& piece : piecesOf(section, share)) {
            const bool plain = isPlainSection(media, piece);
            // Only the last run can still grow, which keeps the pieces in montage order.
            if (!runs.empty() && framesOf(runs.back().sections) + piece.frameCount <= share * 3 / 2) {
                runs.back().plain = runs.back().plain && plain;
                runs.back().sections.push_back(std::move(piece));
            } else {
                runs.push_back({{std::move(piece)}, plain});
            }
        }
    }
    return runs;
}

// The run must hold at least one section, and its sections must follow one another without gaps.
ExportSection spanOf(const SectionRun& run) {
    const ExportSection& first = run.sections.front();
    return {first.startFrame, framesOf(run.sections), {}, first.fps};
}

}  // namespace kavro
