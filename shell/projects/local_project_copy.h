#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "document/json_fields.h"
#include "document/timeline_document.h"
#include "shell/projects/media_paths.h"

namespace kavro {

struct LocalCopyIds {
    QString userId;
    QString workspaceId;
    QString projectId;
};

// <support folder>/projects/<userId>/<workspaceId>/<projectId>.json, after checking the three ids
// ("Identifiant local invalide."); the workspace folder is created.
QString localProjectFile(const QString& supportFolder, const LocalCopyIds& ids);

// {"revision", "timeline", "paths", "pending"} written to ".pending" and flushed, the old copy moved
// to ".previous", then ".pending" renamed into place and the folder flushed. Run through the
// session's save queue only. Throws on failure, leaving the files as the last finished step left them.
void writeLocalProjectCopy(const QString& supportFolder, const LocalCopyIds& ids, std::int64_t revision,
                           const TimelineDocument& document, const MediaPaths& paths, bool pending);

// The first of the main file, ".pending" and ".previous" that holds a JSON object; a candidate that is
// not JSON is skipped, any other failure (unreadable, not an object) ends the read. Never repairs.
std::optional<Json> readLocalProjectCopy(const QString& supportFolder, const LocalCopyIds& ids);

}  // namespace kavro
