#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "document/timeline_document.h"
#include "media/export/filter_script.h"

namespace kavro::test {

// Media of the test documents, all three seconds long (the still image as long as images are):
// "clipmedia" video with sound, "silent" video without, "tone" audio, "still" image.
inline const std::unordered_map<std::string, bool> kAssetHasAudio{
    {"clipmedia", true}, {"silent", false}, {"tone", true}, {"still", false}};

inline const RenderSettings kCaseSettings{1280, 720, 25, true};

// One section of a small document, compiled by the golden tests and run by the real ffmpeg.
struct CompileCase {
    std::string name;
    TimelineDocument document;
    std::size_t sectionIndex = 0;
    std::unordered_set<std::string> singleClipAssets{};
    std::unordered_set<std::string> fillingAssets{};
};

std::vector<CompileCase> compileCases();
// A clip with 100 keyframes on every channel: the deepest expressions a document can ask for.
CompileCase hundredKeyframesCase();

CompileContext contextOf(const CompileCase& compileCase);

}  // namespace kavro::test
