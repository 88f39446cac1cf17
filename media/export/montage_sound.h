#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "document/timeline_document.h"
#include "media/export/ffmpeg_arguments.h"

namespace kavro {

// The sound of the whole montage as one graph, each clip's samples placed at their exact sample
// position on the timeline: a clip cut in two plays on without a jump wherever the picture's
// sections meet, and the sound lasts exactly as long as the picture's frames.
struct MontageSound {
    // The clips heard, in document order: the inputs `firstInput`, `firstInput` + 1… of the run.
    std::vector<TimelineClip> clips;
    // Statements ending in [audio]: 48 kHz stereo, `totalFrames` frames long.
    std::vector<std::string> statements;
};

// Clips of kind video or audio on a track that is not muted, with a volume above 0 and media with
// an audio stream (`assetHasAudio`; an asset missing there counts as silent) are heard.
MontageSound compileMontageSound(const TimelineDocument& document,
                                 const std::unordered_map<std::string, bool>& assetHasAudio,
                                 std::int64_t totalFrames, int fps, int firstInput);

// The inputs of those clips: each media file read from the clip's source start for its length.
ArgumentList soundInputArguments(const std::vector<TimelineClip>& clips,
                                 const std::unordered_map<std::string, std::string>& assetPaths);

// The run that renders the sound alone from "sound.ffscript" into "sound.m4a" (AAC 160k), which the
// join copies beside the picture.
ArgumentList soundRunArguments(const MontageSound& sound,
                               const std::unordered_map<std::string, std::string>& assetPaths);

}  // namespace kavro
