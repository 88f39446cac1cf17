#pragma once

#include <string>

#include "document/json_fields.h"
#include "workspace/session/local_save_queue.h"

namespace kavro {

// Only absolute local paths may reach ffmpeg and the player: "/..." without NUL and at most 32,768
// UTF-16 units. Anything else ("http:...", "concat:...", "relative/x") is refused.
bool isAcceptableMediaPath(const std::string& path);

// The JSON object of the paths, in key order.
Json mediaPathsToJson(const MediaPaths& paths);

}  // namespace kavro
