#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "document/timeline_document.h"
#include "media/export/export_section.h"
#include "media/export/ffmpeg_arguments.h"
#include "media/export/filter_script.h"

namespace kavro {

// Whether the section draws nothing or takes the single-clip path, so that one run may render it with
// its neighbours as one chain: no section files, no join. `media` holds the document, settings and
// media sets every section is compiled with.
bool isPlainSection(const CompileContext& media, const ExportSection& section);

// That run for the whole montage: "composition.ffscript" (each section's clip, or black, trimmed to
// the section's frames, the parts concatenated into [video], the montage's sound into [audio]) and
// the arguments that encode it into "result.mp4" on `encoderThreads` threads: one encoder with the
// threads of several side by side keeps the cores as busy, without their start-up and joins.
struct OneRunMontage {
    std::string script;
    ArgumentList arguments;
};

OneRunMontage compileOneRunMontage(const CompileContext& media, const std::vector<ExportSection>& sections,
                                   const std::unordered_map<std::string, std::string>& assetPaths,
                                   bool hardwareEncoder, int encoderThreads);

// The same picture alone for a stretch of plain sections, encoded into `outputName`: one of the
// runs rendered side by side and joined.
OneRunMontage compilePictureRun(const CompileContext& media, const std::vector<ExportSection>& sections,
                                const std::unordered_map<std::string, std::string>& assetPaths,
                                bool hardwareEncoder, const std::string& outputName);

}  // namespace kavro
