#include "installer/installer_locations.h"

#include <QStandardPaths>

namespace installer_locations {

QString localDataFolder() { return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation); }

QString defaultInstallFolder(const QString& localData) {
    return localData + QStringLiteral("/Programs/Kavro");
}

QString sessionRoot(const QString& localData) { return localData + QStringLiteral("/Kavro/Installer"); }

QString installFolderUnder(const QString& parent) {
    return parent.endsWith(QLatin1Char('/')) ? parent + QStringLiteral("Kavro")
                                             : parent + QStringLiteral("/Kavro");
}

}  // namespace installer_locations
