#pragma once

#include <map>
#include <string>

#include "document/json_fields.h"

namespace kavro {

// Media item id -> absolute path of its file on this machine.
using MediaPaths = std::map<std::string, std::string>;

// Only absolute local paths may reach ffmpeg and the player: "/..." without NUL and at most 32,768
// UTF-16 units. Anything else ("http:...", "concat:...", "relative/x") is refused.
bool isAcceptableMediaPath(const std::string& path);

// The JSON object of the paths, in key order.
Json mediaPathsToJson(const MediaPaths& paths);

}  // namespace kavro
