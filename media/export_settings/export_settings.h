#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

namespace kavro {

// Size, frame rate and encoder speed of an export. `fast` picks the fast preset, otherwise the slower,
// better compressing one.
struct ExportSettings {
    int width = 1920;
    int height = 1080;
    int fps = 30;
    bool fast = true;

    bool operator==(const ExportSettings&) const = default;
};

// 1280 × 720, 1920 × 1080 or 3840 × 2160 at 24, 25, 30, 50 or 60 frames per second; anything else is
// refused with FormatError "Réglages d’export invalides.".
void validateExportSettings(const ExportSettings& settings);

// What the preference file holds for these settings (the encoder values of the export profile).
QJsonObject exportPresetMap(const ExportSettings& settings);

// The file name an export is written to: none stays none; an empty name (after trimming spaces) is
// refused with FormatError "Choisissez un nom de fichier."; ".mp4" is appended unless the name
// already ends with it in any case.
std::optional<QString> exportFileName(const std::optional<QString>& name);

}  // namespace kavro
