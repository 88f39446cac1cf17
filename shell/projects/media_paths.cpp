/*
 * Checks media paths for the leading slash and the document's string rules, and turns a path map
 * into JSON; an empty map gives an empty object.
 */
#include "shell/projects/media_paths.h"

#include "document/text_rules.h"

namespace kavro {

bool isAcceptableMediaPath(const std::string& path) {
    return !path.empty() && path.front() == '/' && !isBadDocumentString(path);
}

Json mediaPathsToJson(const MediaPaths& paths) {
    Json json = Json::object();
    for (auto it = paths.constBegin(); it != paths.constEnd(); ++it) {
        json[it.key().toStdString()] = it.value().toStdString();
    }
    return json;
}

}  // namespace kavro
