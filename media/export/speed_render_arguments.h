#pragma once

#include <string>
#include <vector>

#include "document/timeline_clip.h"
#include "media/export/ffmpeg_arguments.h"

namespace kavro {

// Whether `speed` is a speed a clip may be rendered at: finite and within 0.25..4.
bool isValidClipSpeed(double speed);

// atempo filters whose factors multiply to `speed`, each within 0.5..2 as the filter requires.
std::vector<std::string> atempoChain(double speed);

// The run that renders the clip's used media span at `speed` into `outputPath` (never overwriting):
// video retimed to 30 frames per second and encoded H.264, sound tempo-changed to AAC, or dropped
// when the media has none. Both paths absolute.
ArgumentList speedRenderArguments(const TimelineClip& clip, double speed, const std::string& sourcePath,
                                  bool hasAudio, const std::string& outputPath);

}  // namespace kavro
