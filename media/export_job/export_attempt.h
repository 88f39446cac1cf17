#pragma once

#include <QFuture>
#include <QMap>
#include <QPromise>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "document/timeline_document.h"
#include "media/export/export_section.h"
#include "media/export/render_settings.h"

namespace kavro {

class EngineLibrary;
class MediaProcessRunner;

// One run of the export with one encoder: working folder, media checks, font, sections, join,
// duration check, commit. Each step starts when the one before has finished and first looks at the
// runner's cancelled flag. Kept alive by the steps in flight; the future ends after the working
// folder is gone.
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
    void checkAsset(std::size_t index);
    void copyFontWhenNeeded();
    void renderSection(std::size_t index);
    void writeSectionFiles(std::size_t index, const QString& script,
                           const std::map<std::string, std::string>& texts,
                           const std::map<std::string, ClipMask>& masks);
    void joinSections();
    void checkAndCommit();

    // Continues with `next` once `future` succeeded, else ends the attempt with its failure.
    template <typename T, typename Next>
    void after(QFuture<T> future, Next next);
    void throwIfCancelled() const;
    void succeed();
    void fail(std::exception_ptr error);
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
    QPromise<void> promise_;
    bool settled_ = false;
};

}  // namespace kavro
