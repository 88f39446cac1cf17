/*
 * Holds the rules for what may be exported: the accepted sizes and rates, the encoder values
 * stored with them, and the form of the output name. Refusals are FormatErrors carrying a message
 * in French for the user.
 */
#include "media/export_settings/export_settings.h"

#include <algorithm>
#include <array>
#include <utility>

#include "document/format_error.h"

namespace kavro {
namespace {

constexpr std::array<std::pair<int, int>, 3> validSizes{{{1280, 720}, {1920, 1080}, {3840, 2160}}};
constexpr std::array<int, 5> validRates{24, 25, 30, 50, 60};

}  // namespace

void validateExportSettings(const ExportSettings& settings) {
    // Width and height are matched as a pair, so 1920x720 is refused although each number occurs
    // in the list.
    const bool sizeOk = std::find(validSizes.begin(), validSizes.end(),
                                  std::pair{settings.width, settings.height}) != validSizes.end();
    const bool rateOk = std::find(validRates.begin(), validRates.end(), settings.fps) != validRates.end();
    if (!sizeOk || !rateOk) throw FormatError("Réglages d’export invalides.");
}

QJsonObject exportPresetMap(const ExportSettings& settings) {
    return QJsonObject{
        {"width", settings.width},
        {"height", settings.height},
        {"fps", settings.fps},
        {"profile", "prenolite"},
        {"crf", 20},
        {"preset", settings.fast ? "veryfast" : "medium"},
        {"audioBitrate", 160000},
        {"audioRate", 48000},
    };
}

std::optional<QString> exportFileName(const std::optional<QString>& name) {
    if (!name) return std::nullopt;
    // The trimmed copy only decides whether the name is empty. The result keeps its spaces: " a"
    // gives " a.mp4".
    QString trimmed = *name;
    while (trimmed.startsWith(u' ')) trimmed.remove(0, 1);
    while (trimmed.endsWith(u' ')) trimmed.chop(1);
    if (trimmed.isEmpty()) throw FormatError("Choisissez un nom de fichier.");
    return name->toLower().endsWith(u".mp4") ? *name : *name + QStringLiteral(".mp4");
}

}  // namespace kavro
