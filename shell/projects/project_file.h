#pragma once

#include <QFuture>
#include <QString>
#include <functional>
#include <optional>

#include "document/timeline_document.h"
#include "shell/backend/file_work_queue.h"
#include "shell/projects/media_paths.h"

namespace kavro {

class ProjectSession;

inline constexpr qint64 kMaxProjectFileBytes = 4194304;
inline constexpr int kMaxProjectNameLength = 120;
inline constexpr std::size_t kMaxProjectFilePaths = 500;

// What a ".kavro" file carries: the project's name, its document and where its media are here.
struct ProjectFileContent {
    std::string name;
    TimelineDocument document;
    MediaPaths paths;
};

// The session's name made fit for a file name ("Montage" when nothing is left).
QString projectFileBaseName(const QString& sessionName);
// The chosen path with ".kavro" appended unless it already ends so (in any case).
QString withProjectExtension(const QString& chosenPath);

// Creates the file, refusing an existing one ("Ce fichier existe déjà. Choisissez un nouveau nom.")
// without a check-then-write gap; a crash leaves no torn file under the name. Only the document's media
// items' paths are kept, in the document's media order.
void writeProjectFile(const ProjectFileContent& project, const QString& path);
// Reads and checks a ".kavro" file; every refusal is a FormatError with its French message. Media
// paths must be absolute local paths ("Liens de médias invalides." otherwise).
ProjectFileContent readProjectFile(const QString& path);

// Asks where to save (title, proposed file name, extension filter); none when the question was
// cancelled. Otherwise the session's project as it stands now is written there through the queue,
// off the UI thread: the future gives the path written, or fails with the reason.
using SavePathQuestion = std::function<std::optional<QString>(
    const QString& title, const QString& proposedName, const QString& extension)>;
std::optional<QFuture<QString>> saveProjectFileAs(const ProjectSession& session,
                                                  const SavePathQuestion& askPath, FileWorkQueue& files);

}  // namespace kavro
