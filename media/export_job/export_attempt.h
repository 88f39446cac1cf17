#pragma once

#include <QFuture>
#include <QMap>
#include <QPromise>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "document/timeline_document.h"
#include "media/export/export_section.h"
#include "media/export/filter_script.h"
#include "media/export/render_settings.h"
#include "media/export/section_runs.h"

namespace kavro {

class EngineLibrary;
class MediaProcessRunner;

// One run of the export with one encoder: working folder, media checks (all at once), font, then
// either the whole montage in one ffmpeg run, or runs of about equal length side by side (one
// encoder per run, as many as the cores hold) with the montage's sound rendered once beside them and
// a join that copies both; the duration check and the commit. Each
// step first looks at the runner's cancelled flag. On a failure every run still going is stopped and
// the working folder goes once the last one has ended. Kept alive by the steps in flight; the future
// ends after the working folder is gone.
class ExportAttempt : public std::enable_shared_from_this<ExportAttempt> {
public:
    struct Inputs {
        TimelineDocument document;
        QMap<QString, QString> mediaPaths;
        QString destination;
        RenderSettings settings;
        std::vector<ExportSection> sections;
        bool hardwareEncoder = false;
        std::function<void(double)> onProgress;
    };

    static QFuture<void> run(Inputs inputs, std::shared_ptr<MediaProcessRunner> runner,
                             std::shared_ptr<EngineLibrary> engine);

private:
    ExportAttempt(Inputs inputs, std::shared_ptr<MediaProcessRunner> runner,
                  std::shared_ptr<EngineLibrary> engine);

    void start();
    void checkMedia();
    void probeMedia(const QString& id, const QString& path, ClipKind kind);
    void mediaProbed();
    void copyFontWhenNeeded();
    // The document, settings and media facts every section is compiled with.
    CompileContext mediaContext() const;
    void renderInOneRun();
    void renderSideBySide();
    void renderSound();
    void renderNextRuns();
    void renderRun(std::size_t index);
    void reportRenderedFrames();
    void joinWhenRendered();
    void joinSections();
    void checkAndCommit();

    // Continues with `next` once `future` succeeded, else ends the attempt with its failure; after
    // a failure, nothing more is started.
    template <typename T, typename Next>
    void after(QFuture<T> future, Next next);
    QFuture<void> runFfmpeg(const std::vector<std::string>& arguments, const QString& folder,
                            std::function<void(double)> onSeconds);
    void report(double progress);
    void throwIfCancelled() const;
    void succeed();
    void fail(std::exception_ptr error);
    void settleWhenIdle();
    void removeWorkingFolder();
    QString workingPath(const QString& name) const;

    Inputs inputs_;
    std::shared_ptr<MediaProcessRunner> runner_;
    std::shared_ptr<EngineLibrary> engine_;
    std::int64_t durationMs_ = 0;
    std::unique_ptr<QTemporaryDir> folder_;
    // The media of the montage, each once, in document order, with the kind of its first clip.
    std::vector<std::pair<QString, ClipKind>> media_;
    std::unordered_map<std::string, std::string> assetPaths_;
    std::unordered_map<std::string, bool> assetHasAudio_;
    std::unordered_set<std::string> singleClipAssets_;
    std::unordered_set<std::string> fillingAssets_;
    int probesLeft_ = 0;
    // Side by side: the planned runs, the order they start in and how many have, how many are
    // rendering and have ended, the frames each has done.
    std::vector<SectionRun> runs_;
    std::vector<std::size_t> startOrder_;
    std::size_t started_ = 0;
    int runsRendering_ = 0;
    std::size_t runsDone_ = 0;
    bool soundDone_ = false;
    std::vector<double> framesDone_;
    // The last run's output time: the exported file's duration.
    std::optional<double> outputSeconds_;
    double reported_ = 0.0;
    int inFlight_ = 0;
    QPromise<void> promise_;
    std::exception_ptr failure_;
    bool settled_ = false;
    bool finished_ = false;
};

}  // namespace kavro
