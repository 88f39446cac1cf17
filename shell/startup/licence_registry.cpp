#include "shell/startup/licence_registry.h"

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
    registry.add("whisper.cpp", "assets/licenses/whisper-cpp.txt");
    registry.add("Whisper model", "assets/licenses/whisper-model.txt");
}

}  // namespace kavro
