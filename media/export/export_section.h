#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "document/timeline_clip.h"
#include "document/timeline_document.h"

namespace kavro {

// A span of whole frames in which the set of clips does not change; the clips cover all of it.
struct ExportSection {
    std::int64_t startFrame = 0;
    std::int64_t frameCount = 0;
    std::vector<TimelineClip> clips;
    int fps = 30;

    bool operator==(const ExportSection&) const = default;
};

// Where the section starts on the timeline, in ms (not a whole number in general).
double sectionStartMs(const ExportSection& section);
// How long it lasts, in seconds.
double sectionDurationSeconds(const ExportSection& section);

// Whether the clip's media is an input of its section's run: video and image clips.
bool readsPicture(const TimelineClip& clip);

// Whether the clip is drawn: a video, image or text clip on a track that is not hidden.
bool isDrawn(const TimelineDocument& document, const TimelineClip& clip);

// round(ms × fps / 1000), exact for every time a document can hold.
std::int64_t frameAtMs(std::int64_t ms, int fps);

// The montage cut at every clip start and end (in frames at `fps`), each stretch with the clips, in
// document order, that cover all of it; a stretch without clips is a section without clips. The total
// is at least one frame and at most the longest timeline a document can hold at that rate.
std::vector<ExportSection> cutExportSections(const TimelineDocument& document, int fps);

// The hardware encoder pays off only for long runs: every section at least 10 s, together at least 30 s.
bool sectionsSuitHardwareEncoder(const std::vector<ExportSection>& sections);

// "section_" + n + ".mkv": the file section n is rendered to, in the working folder.
std::string sectionFileName(std::size_t index);

// "sections.txt", the list the concat demuxer joins: per section "file 'section_<n>.mkv'" and
// "duration <seconds, 6 decimals>", entries joined by a line feed, no final one.
std::string sectionListText(const std::vector<ExportSection>& sections);

}  // namespace kavro
