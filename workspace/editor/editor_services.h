#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "media/export_settings/export_settings.h"

namespace kavro {

class PreviewController;

// The services of media processing and of the rest of the workspace that the editor's state needs.
// Each is a narrow seam: the media and timeline modules provide the real ones.

// Thumbnails, waveform peaks and probe results of one editor; closing it fails every later job.
class EditorMediaCache {
public:
    virtual ~EditorMediaCache() = default;
    virtual void close() = 0;
};

// Loads and saves "export-preferences.json", one operation after another (the application's is the
// media ExportPreferencesStore). `loaded` gets nothing when there is no saved choice or it cannot be
// read.
class ExportPreferencesSource {
public:
    virtual ~ExportPreferencesSource() = default;
    virtual void loadExportPreferences(std::function<void(std::optional<ExportSettings>)> loaded) = 0;
    virtual void saveExportPreferences(const ExportSettings& settings) = 0;
};

// The default transition as stored in "transition-preferences.json".
struct TransitionDefault {
    QString kind;
    qint64 durationMs = 0;

    bool operator==(const TransitionDefault&) const = default;
};

class TransitionPreferencesSource {
public:
    virtual ~TransitionPreferencesSource() = default;
    // Later or at once, on the UI thread; nothing when there is no usable stored default.
    virtual void load(std::function<void(std::optional<TransitionDefault>)> loaded) = 0;
    // Runs off the UI thread, one save at a time; false when the default could not be written.
    virtual bool save(const TransitionDefault& preference) = 0;
};

// Asks the media prober whether a file has an audio stream: true or false, or nothing when the
// prober could not run or read the file.
class AudioStreamProbe {
public:
    virtual ~AudioStreamProbe() = default;
    virtual void hasAudioStream(const QString& filePath,
                                std::function<void(std::optional<bool>)> answered) = 0;
};

// Brings the preview's players in line with its document and playhead.
class PreviewPlayerSync {
public:
    virtual ~PreviewPlayerSync() = default;
    virtual void syncPreviewPlayers(PreviewController& preview) = 0;
};

struct EditorServices {
    std::shared_ptr<EditorMediaCache> mediaCache{};
    std::shared_ptr<ExportPreferencesSource> exportPreferences{};
    std::shared_ptr<TransitionPreferencesSource> transitionPreferences{};
    std::shared_ptr<AudioStreamProbe> audioProbe{};
    std::shared_ptr<PreviewPlayerSync> playerSync{};
};

}  // namespace kavro
