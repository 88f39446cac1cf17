#include "workspace/export_dialogs/export_destination.h"

#include <QFileDialog>

#include "document/uuid.h"
#include "media/export_settings/export_settings.h"

namespace kavro {

QString suggestedExportFileName() {
    return QStringLiteral("Kavro_") + QString::fromStdString(newUuidV4()) + QStringLiteral(".mp4");
}

std::optional<QString> chooseExportDestination(QWidget* parent) {
    const QString chosen =
        QFileDialog::getSaveFileName(parent, QStringLiteral("Exporter le montage"), suggestedExportFileName(),
                                     QStringLiteral("MP4 (*.mp4)"));
    return exportFileName(chosen.isEmpty() ? std::nullopt : std::optional<QString>(chosen));
}

}  // namespace kavro
