#include "shell/projects/media_paths.h"

#include "document/text_rules.h"

namespace kavro {

bool isAcceptableMediaPath(const std::string& path) {
    return !path.empty() && path.front() == '/' && !isBadDocumentString(path);
}

Json mediaPathsToJson(const MediaPaths& paths) {
    Json json = Json::object();
    for (const auto& [id, path] : paths) {
        json[id] = path;
    }
    return json;
}

}  // namespace kavro
