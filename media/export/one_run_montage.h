#pragma once

#include <map>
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

// That run for the whole montage: "composition.ffscript" (the sections' picture concatenated into
// [video] by compileConcatenatedPicture, the montage's sound into [audio]) and
// the arguments that encode it into "result.mp4" on `encoderThreads` threads: one encoder with the
// threads of several side by side keeps the cores as busy, without their start-up and joins.
struct OneRunMontage {
    std::string script;
    ArgumentList arguments;
    // The side files of the composed sections it draws, to be written beside the script.
    std::map<std::string, std::string> textFiles;
    std::map<std::string, ClipMask> maskFiles;
};

OneRunMontage compileOneRunMontage(const CompileContext& media, const std::vector<ExportSection>& sections,
                                   const std::unordered_map<std::string, std::string>& assetPaths,
                                   bool hardwareEncoder, int encoderThreads);

// The picture alone for a stretch of sections, encoded into `outputName`: one of the runs rendered
// side by side and joined. Plain sections are drawn as in the one run, composed ones each by its own
// composition, all concatenated: one ffmpeg start for the stretch instead of one per section.
OneRunMontage compilePictureRun(const CompileContext& media, const std::vector<ExportSection>& sections,
                                const std::unordered_map<std::string, std::string>& assetPaths,
                                bool hardwareEncoder, const std::string& outputName);

}  // namespace kavro
