#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "document/timeline_document.h"
#include "media/export/export_section.h"
#include "media/export/ffmpeg_arguments.h"
#include "media/export/filter_script.h"

namespace kavro {

// Whether every section of the montage draws nothing or takes the single-clip path, so that one run
// renders it all: no section files, no join, one encoder kept busy from the first frame to the last.
// `media` holds the document, settings and media sets every section is compiled with.
bool rendersInOneRun(const CompileContext& media, const std::vector<ExportSection>& sections);

// That run: "composition.ffscript" (each section's clip, or black, trimmed to the section's frames,
// the parts concatenated into [video], the montage's sound into [audio]) and the arguments that
// encode it into "result.mp4".
struct OneRunMontage {
    std::string script;
    ArgumentList arguments;
};

OneRunMontage compileOneRunMontage(const CompileContext& media, const std::vector<ExportSection>& sections,
                                   const std::unordered_map<std::string, std::string>& assetPaths,
                                   bool hardwareEncoder);

}  // namespace kavro
