#pragma once

#include <QFuture>
#include <QString>
#include <QThreadPool>

#include "media/export_settings/export_settings.h"

namespace kavro {

// "export-preferences.json" in the per-user application data folder.
QString defaultExportPreferencesPath();

// The settings saved in the file: its "width", "height" and "fps", with `fast` set. A missing file,
// one over 4096 bytes, or one that does not hold valid integer settings gives the default.
ExportSettings readExportPreferences(const QString& path);

// The preference file's reads and writes, run one after another in the order they were asked for,
// off the UI thread. Each write replaces the file whole (written aside, then renamed), so a crash
// leaves the old file or the new one, never a mix. Writes still queued when the store is destroyed
// are finished first. The futures finish on the store's own thread: continue them with a context
// object (`then(controller, …)`) to come back to the UI thread.
class ExportPreferencesStore {
public:
    explicit ExportPreferencesStore(QString path = defaultExportPreferencesPath());
    ~ExportPreferencesStore();

    ExportPreferencesStore(const ExportPreferencesStore&) = delete;
    ExportPreferencesStore& operator=(const ExportPreferencesStore&) = delete;

    QFuture<ExportSettings> load();
    // Validates at once (a refusal is the future's failure), then writes after every earlier
    // request, whether it succeeded or not.
    QFuture<void> save(const ExportSettings& settings);

    const QString& path() const { return path_; }

private:
    QString path_;
    QThreadPool queue_;
};

}  // namespace kavro
