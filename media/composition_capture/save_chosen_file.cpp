/*
 * Writes bytes to a new file the user picks, in two stages: a complete file is first made in a
 * working folder beside the destination, then the engine moves it to the chosen name. The
 * extension and the name are checked before anything is created, and cleanup follows both success
 * and failure.
 */
#include "media/composition_capture/save_chosen_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "document/format_error.h"
#include "media/engine/engine_calls.h"
#include "media/export_job/export_job.h"

namespace kavro {
namespace {

const QString kSaveFolderPrefix = QStringLiteral(".kavro-save-");
const QStringList kSavableExtensions{"png", "srt", "txt", "mp3", "wav", "m4a", "flac", "mp4"};

// Only our own folder, beside the chosen path and named as ours, is removed.
void removeSaveFolder(QTemporaryDir& folder, const QString& chosenFolder) {
    const QFileInfo working(folder.path());
    if (QDir::cleanPath(working.absolutePath()) == QDir::cleanPath(chosenFolder) &&
        working.fileName().startsWith(kSaveFolderPrefix)) {
        folder.remove();
    }
}

}  // namespace

bool saveBytesToChosenFile(const QString& suggestedName, const QString& extension, const QByteArray& bytes,
                           const SavePathChooser& choosePath, EngineLibrary& engine) {
    // Checked before the user is asked; the comparison is case-sensitive, so "PNG" is refused.
    if (!kSavableExtensions.contains(extension)) throw FormatError("Format invalide.");
    const std::optional<QString> chosen = choosePath(suggestedName, extension);
    if (!chosen) return false;
    if (isPathTaken(*chosen)) throw FormatError("Ce nom existe déjà. Choisissez un nouveau fichier.");
    const QString chosenFolder = QFileInfo(*chosen).absolutePath();
    QTemporaryDir folder(chosenFolder + QLatin1Char('/') + kSaveFolderPrefix + QStringLiteral("XXXXXX"));
    // Removal is left to removeSaveFolder, which first checks the folder's place and name.
    folder.setAutoRemove(false);
    if (!folder.isValid()) throw FormatError("Destination déjà utilisée ou inaccessible.");
    try {
        const QString result = folder.filePath(QStringLiteral("result.") + extension);
        QFile file(result);
        // A short write or a failed flush, as on a full disk, stops here, before the chosen name
        // is touched.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
            throw FormatError("Destination déjà utilisée ou inaccessible.");
        }
        // Closed before the move, since some systems refuse to move an open file.
        file.close();
        commitExportFile(engine, result, QFileInfo(*chosen).absoluteFilePath());
    } catch (...) {
        removeSaveFolder(folder, chosenFolder);
        throw;
    }
    removeSaveFolder(folder, chosenFolder);
    return true;
}

}  // namespace kavro
