#pragma once

#include <QString>

// The installer's folders. The user's local data folder (XDG data home) stands where the
// per-user application data of the desktop would be.
namespace installer_locations {

// Empty when the desktop gives no data folder.
QString localDataFolder();

// local data + "/Programs/Kavro".
QString defaultInstallFolder(const QString& localData);

// local data + "/Kavro/Installer": the parent of every session folder.
QString sessionRoot(const QString& localData);

// The folder the user picked as parent, with "/Kavro" added.
QString installFolderUnder(const QString& parent);

}  // namespace installer_locations
