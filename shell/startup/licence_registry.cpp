#include "shell/startup/licence_registry.h"

#include <QFile>

// Outside the namespace, as the resource system asks.
static void registerLicenceResources() { Q_INIT_RESOURCE(licences); }

namespace kavro {

void LicenceRegistry::add(const QString& packageName, const QString& assetPath) {
    sources_.append({packageName, assetPath});
}

QList<LicenceEntry> LicenceRegistry::licenceEntries(const AssetTextLoader& load) const {
    QList<LicenceEntry> entries;
    for (const auto& [packageName, assetPath] : sources_) entries.append({packageName, load(assetPath)});
    return entries;
}

void registerThirdPartyLicences(LicenceRegistry& registry) {
    registry.add("Qt 6", "assets/licenses/qt6-base.txt");
    registry.add("Qt SVG", "assets/licenses/qt6-svg.txt");
    registry.add("Qt WebSockets", "assets/licenses/qt6-websockets.txt");
    registry.add("QtKeychain", "assets/licenses/qtkeychain.txt");
    registry.add("mpv (libmpv)", "assets/licenses/mpv.txt");
    registry.add("FFmpeg", "assets/licenses/ffmpeg.txt");
    registry.add("PocketSphinx", "assets/licenses/pocketsphinx.txt");
    registry.add("JSON for Modern C++", "assets/licenses/nlohmann-json.txt");
    registry.add("TeX Gyre Adventor", "assets/licenses/tex-gyre.txt");
}

QString readLicenceAsset(const QString& assetPath) {
    registerLicenceResources();
    QFile file(QStringLiteral(":/") + assetPath);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

}  // namespace kavro
