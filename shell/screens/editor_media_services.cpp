#include "shell/screens/editor_media_services.h"

#include <QFile>

#include "media/probe/probe_media_file.h"

namespace kavro {

StoredExportPreferences::StoredExportPreferences(QString path) : store_(std::move(path)) {}

void StoredExportPreferences::loadExportPreferences(
    std::function<void(std::optional<ExportSettings>)> loaded) {
    // Without a file there is no saved choice: the editor keeps its own default.
    if (!QFile::exists(store_.path())) return loaded(std::nullopt);
    store_.load()
        .then(this, [loaded](const ExportSettings& settings) { loaded(settings); })
        .onFailed(this, [loaded] { loaded(std::nullopt); });
}

void StoredExportPreferences::saveExportPreferences(const ExportSettings& settings) {
    // A refused or failed write keeps the previous file; the next export tries again.
    store_.save(settings).onFailed([] {});
}

void ProbedAudioStreams::hasAudioStream(const QString& filePath,
                                        std::function<void(std::optional<bool>)> answered) {
    kavro::hasAudioStream(filePath)
        .then(this, [answered](bool hasAudio) { answered(hasAudio); })
        .onFailed(this, [answered] { answered(std::nullopt); });
}

}  // namespace kavro
