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

// The input of a clip's media: "file:" + its path in `assetPaths` (asset id → absolute path); a
// missing one throws std::invalid_argument.
std::string assetInput(const std::unordered_map<std::string, std::string>& assetPaths,
                       const std::string& assetId);

// The encoder threads of one section's run.
inline constexpr int kSectionEncoderThreads = 4;

// libx264 with the fast or the slower, better compressing preset, CRF 20, on `threads` threads.
ArgumentList videoEncoderArguments(const RenderSettings& settings, int threads = kSectionEncoderThreads);
// AAC 160k, 48 kHz stereo: the sound of the exported file.
ArgumentList soundEncoderArguments();
// NVENC with the settings the hardware probe tried.
ArgumentList hardwareVideoEncoderArguments();

// Where the section starts in the media of one of its clips, in seconds.
double sourceStartSeconds(const ExportSection& section, const TimelineClip& clip);

// A video file read from `fromSeconds` (the frames from there on, exactly) for `lengthSeconds`, by
// two decoder threads.
ArgumentList mediaReadArguments(const std::string& input, double fromSeconds, double lengthSeconds);

// The input of one video or image clip of a section: seeked to where the section meets the clip
// (images looped at the export's rate), read for the section and one frame more, by two decoder
// threads.
ArgumentList clipInputArguments(const ExportSection& section, const TimelineClip& clip,
                                const std::unordered_map<std::string, std::string>& assetPaths,
                                const RenderSettings& settings);

// The run that renders one section's picture from "composition.ffscript" in its folder into
// `outputName`: each video or image clip an input (clipInputArguments), the script's [video]
// encoded for exactly the section's frames. The sound is rendered once for the whole montage.
ArgumentList buildFfmpegArguments(const ExportSection& section,
                                  const std::unordered_map<std::string, std::string>& assetPaths,
                                  const RenderSettings& settings, const std::string& outputName,
                                  bool hardwareEncoder);

// The run that joins the sections listed in "sections.txt" and the montage's "sound.m4a" into
// "result.mp4", both copied as they are.
ArgumentList concatArguments();

// A two-frame NVENC encode at the export size and rate into the null muxer: exit code 0 means the
// hardware encoder is there.
ArgumentList hardwareProbeArguments(const RenderSettings& settings);

}  // namespace kavro
