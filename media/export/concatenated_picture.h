#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "document/clip_mask.h"
#include "media/export/export_section.h"
#include "media/export/ffmpeg_arguments.h"
#include "media/export/filter_script.h"

namespace kavro {

// The picture of consecutive sections as one chain: each section's picture (black, its one plain
// clip, or its own composition with its names kept apart) trimmed to its frames, the parts
// concatenated into [video]. A video that sections show further and further on is read once.
struct ConcatenatedPicture {
    std::vector<std::string> statements;
    ArgumentList inputArguments;  // the inputs 0, 1, 2… the statements read
    int inputCount = 0;
    // The side files of the composed sections, to be written beside the script.
    std::map<std::string, std::string> textFiles;
    std::map<std::string, ClipMask> maskFiles;
};

// `media` holds the document, settings and media sets every section is compiled with.
ConcatenatedPicture compileConcatenatedPicture(
    const CompileContext& media, const std::vector<ExportSection>& sections,
    const std::unordered_map<std::string, std::string>& assetPaths);

}  // namespace kavro
