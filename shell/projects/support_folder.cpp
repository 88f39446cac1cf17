/*
 * Asks Qt for the application's writable data location and creates it, parents included, before
 * returning.
 */
#include "shell/projects/support_folder.h"

#include <QDir>
#include <QStandardPaths>

namespace kavro {

QString applicationSupportFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    return folder;
}

}  // namespace kavro
