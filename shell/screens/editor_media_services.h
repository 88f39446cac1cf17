#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "media/export_settings/export_preferences.h"
#include "workspace/editor/editor_services.h"

namespace kavro {

// The editor's export choice kept in the application's "export-preferences.json": read once when
// the editor opens, written after each export that was started. Answers come back on the UI thread.
class StoredExportPreferences final : public QObject, public ExportPreferencesSource {
public:
    explicit StoredExportPreferences(QString path = defaultExportPreferencesPath());

    void loadExportPreferences(std::function<void(std::optional<ExportSettings>)> loaded) override;
    void saveExportPreferences(const ExportSettings& settings) override;

private:
    ExportPreferencesStore store_;
};

// The sound check behind "Dissocier la vidéo et son audio": ffprobe looks for an audio stream;
// a file it cannot read answers nothing.
class ProbedAudioStreams final : public QObject, public AudioStreamProbe {
public:
    void hasAudioStream(const QString& filePath, std::function<void(std::optional<bool>)> answered) override;
};

}  // namespace kavro
