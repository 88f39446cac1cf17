/*
 * Builds the save dialog for an export from a fresh file name and a start folder, and turns its
 * answer into an optional path.
 */
#include "workspace/export_dialogs/export_destination.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

#include "document/uuid.h"
#include "media/export_settings/export_settings.h"

namespace kavro {

QString suggestedExportFileName() {
    return QStringLiteral("Kavro_") + QString::fromStdString(newUuidV4()) + QStringLiteral(".mp4");
}

QString exportStartFolder() {
    const QString videos = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    // The empty check comes first because QDir on an empty path means the current directory, which
    // would pass as existing.
    return !videos.isEmpty() && QDir(videos).exists() ? videos : QDir::homePath();
}

std::optional<QString> chooseExportDestination(QWidget* parent) {
    const QString chosen = QFileDialog::getSaveFileName(
        parent, QStringLiteral("Exporter le montage"),
        QDir(exportStartFolder()).filePath(suggestedExportFileName()), QStringLiteral("MP4 (*.mp4)"));
    // Qt reports a cancelled dialog as an empty string.
    return exportFileName(chosen.isEmpty() ? std::nullopt : std::optional<QString>(chosen));
}

}  // namespace kavro
