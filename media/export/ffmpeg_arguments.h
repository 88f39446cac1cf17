#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "media/export/export_section.h"
#include "media/export/render_settings.h"

namespace kavro {

using ArgumentList = std::vector<std::string>;

// How ffmpeg is given a media file: "file:" + its absolute path, so that no file name is read as an
// option or as another protocol. Throws std::invalid_argument for a path that is not absolute or
// holds a NUL byte.
std::string mediaFileInput(const std::string& absolutePath);

// libx264 with the fast or the slower, better compressing preset, CRF 20.
ArgumentList videoEncoderArguments(const RenderSettings& settings);
// NVENC with the settings the hardware probe tried.
ArgumentList hardwareVideoEncoderArguments();

// The run that renders one section from "composition.ffscript" in the working folder into
// `outputName` there: each non-text clip an input, seeked to where the section meets it (images
// looped), the script's [video] and [audio] encoded for exactly the section's frames.
// `assetPaths` maps asset ids to absolute paths; a missing one throws std::invalid_argument.
ArgumentList buildFfmpegArguments(const ExportSection& section,
                                  const std::unordered_map<std::string, std::string>& assetPaths,
                                  const RenderSettings& settings, const std::string& outputName,
                                  bool hardwareEncoder);

// The run that joins the sections listed in "sections.txt" into "result.mp4": video copied, sound
// encoded to AAC.
ArgumentList concatArguments();

// A two-frame NVENC encode at the export size and rate into the null muxer: exit code 0 means the
// hardware encoder is there.
ArgumentList hardwareProbeArguments(const RenderSettings& settings);

}  // namespace kavro
