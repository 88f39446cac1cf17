#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace kavro {

// "Kavro_" + a new version-4 UUID + ".mp4": the name the save dialog suggests.
QString suggestedExportFileName();

// Where the save dialog opens: the user's videos folder (XDG) when it exists, else the home folder.
QString exportStartFolder();

// The save dialog "Exporter le montage" for MP4 files only, in exportStartFolder(); the chosen path through
// exportFileName (".mp4" added when missing), none when cancelled.
std::optional<QString> chooseExportDestination(QWidget* parent);

}  // namespace kavro
