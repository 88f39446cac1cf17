#pragma once

#include <QFuture>
#include <QMap>
#include <QString>
#include <functional>
#include <memory>

#include "document/timeline_document.h"
#include "media/export_settings/export_settings.h"

namespace kavro {

class EngineLibrary;
class MediaProcessRunner;

// The editor's export job: one MP4 from the montage, one export at a time. The montage is cut into
// sections at every clip edge and rendered by ffmpeg in a working folder ".kavro-export-…" beside
// the destination: in one run when every section is a plain clip or black, else in runs side by side
// with the montage's sound rendered once, all joined without re-encoding. The result's duration
// (the last run's output time) is checked and the file moved onto the destination by the engine,
// which never replaces anything. The working folder is removed on every way out. Runs on the calling thread's
// event loop; progress goes from 0 to 1.
class ExportJob {
public:
    // `engineFolder`: where the engine library lies (the application's folder when empty).
    explicit ExportJob(QString engineFolder = {});
    // Cancels a running export: its later steps do nothing.
    ~ExportJob();

    ExportJob(const ExportJob&) = delete;
    ExportJob& operator=(const ExportJob&) = delete;

    // Exports the document with the media files `mediaPaths` (asset id → absolute path) to
    // `destination`, which must not exist yet. The future gives the destination, or fails with a
    // FormatError carrying the user's message ("Export annulé." once cancelled). `onProgress` gets
    // values in 0..1; after a failed hardware-encoder run it starts again at 0 for the software run.
    QFuture<QString> exportTimeline(const TimelineDocument& document,
                                    const QMap<QString, QString>& mediaPaths, const QString& destination,
                                    std::function<void(double)> onProgress, const ExportSettings& settings);

    // Stops the export: the running ffmpeg is killed and the export fails with "Export annulé.".
    void cancel();

private:
    std::shared_ptr<MediaProcessRunner> runner_;
    std::shared_ptr<EngineLibrary> engine_;
};

// Whether something — a file, a folder or a link, even a dangling one — already has this path.
bool isPathTaken(const QString& path);

}  // namespace kavro
