#pragma once

#include <QFuture>
#include <QString>
#include <optional>
#include <string>

#include "workspace/session/project_session.h"

namespace kavro {

// The session's import of one file: a new media item in `folder` ("" for the root), with a clip of it
// at the default place when `placeClip`, its path recorded, committed as one change. The new item's
// id, or none: at once while the session is busy, read-only or in conflict, and after any failure
// (the session's status then reads "Vidéo illisible ou durée non prise en charge."). The session is
// busy while the file is read. The one way the document changes without the edit gate.
QFuture<std::optional<std::string>> importMediaFileIntoProject(ProjectSession& session, const QString& path,
                                                               const QString& label, const QString& folder,
                                                               bool placeClip);

}  // namespace kavro
