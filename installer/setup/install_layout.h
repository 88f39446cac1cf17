#pragma once

#include <QString>
#include <QStringLiteral>

// Where an installation puts the program, shared by the installer and its setup program.
namespace install_layout {

inline const QString kInstalledVersion = QStringLiteral("0.9.1");
inline const QString kProgramName = QStringLiteral("kavro");
// Written into the session folder by an outside party that wants the setup run to stop.
inline const QString kCancelRequestName = QStringLiteral("cancel.request");

// install folder + "/versions/0.9.1": the folder that holds the installed program files.
inline QString versionFolder(const QString& installFolder) {
    return installFolder + QStringLiteral("/versions/") + kInstalledVersion;
}

inline QString installedProgram(const QString& installFolder) {
    return versionFolder(installFolder) + QLatin1Char('/') + kProgramName;
}

}  // namespace install_layout
