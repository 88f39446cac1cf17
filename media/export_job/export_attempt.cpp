#include "media/export_job/export_attempt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "document/format_error.h"
#include "media/engine/engine_calls.h"
#include "media/export/ffmpeg_arguments.h"
#include "media/export/filter_script.h"
#include "media/export/progress_line.h"
#include "media/export_job/export_probes.h"
#include "media/export_job/montage_font.h"
#include "media/mask_png/mask_png.h"
#include "media/tools/media_process_runner.h"
#include "media/tools/media_tool_errors.h"

namespace kavro {
namespace {

const QString kWorkingFolderPrefix = QStringLiteral(".kavro-export-");
const char kMissingMedia[] = "Reliez les médias manquants avant l’export.";

QStringList toQStringList(const ArgumentList& arguments) {
    QStringList list;
    for (const std::string& argument : arguments) list << QString::fromStdString(argument);
    return list;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() ||
        !file.flush()) {
        throw std::runtime_error("cannot write a file of the export's working folder");
    }
}

bool hasTextClip(const TimelineDocument& document) {
    for (const TimelineClip& clip : document.clips()) {
        if (clip.kind == ClipKind::text) return true;
    }
    return false;
}

}  // namespace

QFuture<void> ExportAttempt::run(Inputs inputs, std::shared_ptr<MediaProcessRunner> runner,
                                 std::shared_ptr<EngineLibrary> engine) {
    std::shared_ptr<ExportAttempt> attempt(
        new ExportAttempt(std::move(inputs), std::move(runner), std::move(engine)));
    QFuture<void> future = attempt->promise_.future();
    attempt->promise_.start();
    attempt->start();
    return future;
}

ExportAttempt::ExportAttempt(Inputs inputs, std::shared_ptr<MediaProcessRunner> runner,
                             std::shared_ptr<EngineLibrary> engine)
    : inputs_(std::move(inputs)),
      runner_(std::move(runner)),
      engine_(std::move(engine)),
      durationMs_(timelineDuration(inputs_.document)) {}

template <typename T, typename Next>
void ExportAttempt::after(QFuture<T> future, Next next) {
    future.then([self = shared_from_this(), next = std::move(next)](QFuture<T> finished) mutable {
        try {
            if constexpr (std::is_void_v<T>) {
                finished.waitForFinished();  // rethrows its failure
                next();
            } else {
                next(finished.result());
            }
        } catch (...) {
            self->fail(std::current_exception());
        }
    });
}

void ExportAttempt::throwIfCancelled() const {
    if (runner_->isCancelled()) throw FormatError("Export annulé.");
}

QString ExportAttempt::workingPath(const QString& name) const { return folder_->filePath(name); }

void ExportAttempt::start() {
    try {
        const QString parent = QFileInfo(inputs_.destination).absolutePath();
        folder_ = std::make_unique<QTemporaryDir>(parent + QLatin1Char('/') + kWorkingFolderPrefix +
                                                  QStringLiteral("XXXXXX"));
        folder_->setAutoRemove(false);  // removed by removeWorkingFolder, after its checks
        if (!folder_->isValid()) throw std::runtime_error("cannot create the export's working folder");
        for (const TimelineClip& clip : inputs_.document.clips()) {
            if (clip.kind == ClipKind::text) continue;
            const QString id = QString::fromStdString(clip.assetId);
            const auto seen = std::find_if(media_.begin(), media_.end(),
                                           [&](const auto& item) { return item.first == id; });
            if (seen == media_.end()) media_.emplace_back(id, clip.kind);
        }
        checkAsset(0);
    } catch (...) {
        fail(std::current_exception());
    }
}

// The media item's file must be there; its audio stream and pixel format steer the compiler.
void ExportAttempt::checkAsset(std::size_t index) {
    throwIfCancelled();
    if (index == media_.size()) return copyFontWhenNeeded();
    const auto [id, kind] = media_[index];
    const QString path = inputs_.mediaPaths.value(id);
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isAbsolute() || !file.isFile()) throw FormatError(kMissingMedia);
    assetPaths_[id.toStdString()] = path.toStdString();
    if (kind == ClipKind::image) {
        assetHasAudio_[id.toStdString()] = false;
        return checkAsset(index + 1);
    }
    after(probeAudioStream(path), [this, index, id, path, kind](bool hasAudio) {
        assetHasAudio_[id.toStdString()] = hasAudio;
        if (kind != ClipKind::video) return checkAsset(index + 1);
        after(hasSupportedPixelFormat(path), [this, index, id](bool supported) {
            if (supported) singleClipAssets_.insert(id.toStdString());
            checkAsset(index + 1);
        });
    });
}

void ExportAttempt::copyFontWhenNeeded() {
    if (hasTextClip(inputs_.document)) {
        const QString font = montageFontPath();
        if (font.isEmpty() || !QFile::copy(font, workingPath(QStringLiteral("font.ttf")))) {
            throw FormatError("La police du montage est indisponible.");
        }
    }
    renderSection(0);
}

void ExportAttempt::writeSectionFiles(std::size_t, const QString& script,
                                      const std::map<std::string, std::string>& texts,
                                      const std::map<std::string, ClipMask>& masks) {
    for (const auto& [name, text] : texts)
        writeFile(workingPath(QString::fromStdString(name)), QByteArray::fromStdString(text));
    for (const auto& [name, mask] : masks) {
        const std::vector<std::uint8_t> png = renderMaskPng(mask);
        writeFile(workingPath(QString::fromStdString(name)),
                  QByteArray(reinterpret_cast<const char*>(png.data()), qsizetype(png.size())));
    }
    writeFile(workingPath(QStringLiteral("composition.ffscript")), script.toUtf8());
}

void ExportAttempt::renderSection(std::size_t index) {
    throwIfCancelled();
    if (index == inputs_.sections.size()) return joinSections();
    const ExportSection& section = inputs_.sections[index];
    CompileContext context{
        inputs_.document, section, assetHasAudio_, inputs_.settings, singleClipAssets_, {}, {}};
    const QString script = QString::fromStdString(writeFilterGraphScript(context));
    writeSectionFiles(index, script, context.textFiles, context.maskFiles);
    const ArgumentList arguments = buildFfmpegArguments(section, assetPaths_, inputs_.settings,
                                                        sectionFileName(index), inputs_.hardwareEncoder);
    auto onProgress = inputs_.onProgress;
    const std::int64_t durationMs = durationMs_;
    auto run = runFfmpegWithProgress(*runner_, toQStringList(arguments), folder_->path(),
                                     [onProgress, section, durationMs](double seconds) {
                                         onProgress(sectionRunProgress(section, durationMs, seconds));
                                     });
    after(run, [this, index] {
        inputs_.onProgress(sectionDoneProgress(inputs_.sections[index], durationMs_));
        renderSection(index + 1);
    });
}

void ExportAttempt::joinSections() {
    writeFile(workingPath(QStringLiteral("sections.txt")),
              QByteArray::fromStdString(sectionListText(inputs_.sections)));
    auto onProgress = inputs_.onProgress;
    const std::int64_t durationMs = durationMs_;
    auto run = runFfmpegWithProgress(
        *runner_, toQStringList(concatArguments()), folder_->path(),
        [onProgress, durationMs](double seconds) { onProgress(joinRunProgress(durationMs, seconds)); });
    after(run, [this] { checkAndCommit(); });
}

void ExportAttempt::checkAndCommit() {
    throwIfCancelled();
    after(checkExportedDuration(workingPath(QStringLiteral("result.mp4")), durationMs_), [this] {
        throwIfCancelled();
        commitExportFile(*engine_, workingPath(QStringLiteral("result.mp4")), inputs_.destination);
        inputs_.onProgress(1.0);
        succeed();
    });
}

// Only a folder this attempt made, inside the destination's folder and named as ours, is removed.
void ExportAttempt::removeWorkingFolder() {
    if (!folder_ || !folder_->isValid()) return;
    const QFileInfo working(folder_->path());
    const QString destinationFolder = QFileInfo(inputs_.destination).absolutePath();
    if (QDir::cleanPath(working.absolutePath()) == QDir::cleanPath(destinationFolder) &&
        working.fileName().startsWith(kWorkingFolderPrefix)) {
        folder_->remove();
    }
    folder_.reset();
}

void ExportAttempt::succeed() {
    if (settled_) return;
    settled_ = true;
    removeWorkingFolder();
    promise_.finish();
}

void ExportAttempt::fail(std::exception_ptr error) {
    if (settled_) return;
    settled_ = true;
    removeWorkingFolder();
    try {
        std::rethrow_exception(error);
    } catch (const MediaToolUnavailable& unavailable) {
        error = std::make_exception_ptr(FormatError(unavailable.what()));
    } catch (...) {
    }
    promise_.setException(error);
    promise_.finish();
}

}  // namespace kavro
