/*
 * Carries one export from the media checks to the finished file as a chain of asynchronous steps.
 * A working folder is made beside the destination and the media is probed; then either one ffmpeg
 * run makes the whole result, or picture runs and a sound run go side by side and a join follows.
 * Steps that wait are attached through after(), which counts them in inFlight_, keeps the attempt
 * alive and turns exceptions into fail(). succeed() and fail() decide the outcome, but the promise
 * finishes only in settleWhenIdle(), when nothing is pending.
 */
#include "media/export_job/export_attempt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <map>
#include <numeric>

#include "document/format_error.h"
#include "media/engine/engine_calls.h"
#include "media/export/ffmpeg_arguments.h"
#include "media/export/filter_script.h"
#include "media/export/joined_text.h"
#include "media/export/montage_sound.h"
#include "media/export/one_run_montage.h"
#include "media/export/progress_line.h"
#include "media/export/section_runs.h"
#include "media/export_job/export_probes.h"
#include "media/export_job/montage_font.h"
#include "media/mask_png/mask_png.h"
#include "media/tools/media_process_runner.h"
#include "media/tools/media_tool_errors.h"

namespace kavro {
namespace {

// Names the folder in start() and recognises it in removeWorkingFolder(); a folder without this
// prefix is left on disk.
const QString kWorkingFolderPrefix = QStringLiteral(".kavro-export-");
const QString kFontName = QStringLiteral("font.ttf");
const char kMissingMedia[] = "Reliez les médias manquants avant l’export.";

QStringList toQStringList(const ArgumentList& arguments) {
    QStringList list;
    for (const std::string& argument : arguments) list << QString::fromStdString(argument);
    return list;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // QFile buffers its writes, so without flush() a full disk could go unnoticed until the
    // destructor closes the file, which reports nothing.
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

// As many sections render at once as the cores hold encoders of a section's threads.
int sectionsAtOnce() { return std::max(1, QThread::idealThreadCount() / kSectionEncoderThreads); }

std::int64_t framesOf(const std::vector<ExportSection>& sections) {
    std::int64_t frames = 0;
    for (const ExportSection& section : sections) frames += section.frameCount;
    return frames;
}

// The script and the side files it names, in `folder`; the font is linked in when the script draws
// text.
void writeScriptFiles(const QString& folder, const QString& scriptName, const std::string& script,
                      const std::map<std::string, std::string>& textFiles,
                      const std::map<std::string, ClipMask>& maskFiles, const QString& font) {
    const QDir dir(folder);
    for (const auto& [name, text] : textFiles)
        writeFile(dir.filePath(QString::fromStdString(name)), QByteArray::fromStdString(text));
    for (const auto& [name, mask] : maskFiles) {
        const std::vector<std::uint8_t> png = renderMaskPng(mask);
        writeFile(dir.filePath(QString::fromStdString(name)),
                  QByteArray(reinterpret_cast<const char*>(png.data()), qsizetype(png.size())));
    }
    // A run without text gets no link, since copyFontWhenNeeded() copies the font only for a
    // document with a text clip.
    if (!textFiles.empty() && !QFile::link(font, dir.filePath(kFontName)))
        throw std::runtime_error("cannot link the montage font into a section's folder");
    writeFile(dir.filePath(scriptName), QByteArray::fromStdString(script));
}

}  // namespace

QFuture<void> ExportAttempt::run(Inputs inputs, std::shared_ptr<MediaProcessRunner> runner,
                                 std::shared_ptr<EngineLibrary> engine) {
    // The promise is started before start(), which may already fail and finish it. After the
    // return, the continuations attached by after() are what keeps the attempt alive.
    std::shared_ptr<ExportAttempt> attempt(
        new ExportAttempt(std::move(inputs), std::move(runner), std::move(engine)));
    QFuture<void> future = attempt->promise_.future();
    attempt->promise_.start();
    attempt->start();
    return future;
}

// The duration is read from the member, because the parameter has been moved from by then. This
// needs inputs_ to be declared before durationMs_ in the class.
ExportAttempt::ExportAttempt(Inputs inputs, std::shared_ptr<MediaProcessRunner> runner,
                             std::shared_ptr<EngineLibrary> engine)
    : inputs_(std::move(inputs)),
      runner_(std::move(runner)),
      engine_(std::move(engine)),
      durationMs_(timelineDuration(inputs_.document)) {}

// Runs `next` with the future's value unless the attempt has settled meanwhile. The continuation
// holds `self`, so `next` may capture a bare `this`. The count drops before `next` runs and rises
// again if `next` attaches another step, so the check at the end sees zero only when nothing
// follows. Exceptions from the future and from `next` itself both end in fail().
template <typename T, typename Next>
void ExportAttempt::after(QFuture<T> future, Next next) {
    ++inFlight_;
    future.then([self = shared_from_this(), next = std::move(next)](QFuture<T> finished) mutable {
        --self->inFlight_;
        try {
            if constexpr (std::is_void_v<T>) {
                finished.waitForFinished();  // rethrows its failure
                if (!self->settled_) next();
            } else {
                auto value = finished.result();
                if (!self->settled_) next(std::move(value));
            }
        } catch (...) {
            self->fail(std::current_exception());
        }
        if (self->settled_) self->settleWhenIdle();
    });
}

QFuture<void> ExportAttempt::runFfmpeg(const std::vector<std::string>& arguments, const QString& folder,
                                       std::function<void(double)> onSeconds) {
    return runFfmpegWithProgress(*runner_, toQStringList(arguments), folder, std::move(onSeconds));
}

// Runs side by side report out of step; the bar only ever rises.
void ExportAttempt::report(double progress) {
    if (progress <= reported_) return;
    reported_ = progress;
    inputs_.onProgress(progress);
}

// Called between steps; the exception reaches fail() through the try block of start() or of
// after(), so callers need no handling of their own.
void ExportAttempt::throwIfCancelled() const {
    if (runner_->isCancelled()) throw FormatError("Export annulé.");
}

// Valid only between the creation of folder_ in start() and its reset in removeWorkingFolder().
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
            // An asset used by several clips is listed once, and the first clip that uses it
            // decides the kind it is probed as.
            const auto seen = std::find_if(media_.begin(), media_.end(),
                                           [&](const auto& item) { return item.first == id; });
            if (seen == media_.end()) media_.emplace_back(id, clip.kind);
        }
        checkMedia();
    } catch (...) {
        fail(std::current_exception());
    }
    // A failure before the first after() leaves no continuation behind to finish the promise, so
    // it is done here.
    if (settled_) settleWhenIdle();
}

// Every media file must be there; their audio streams and pixel formats, which steer the compiler,
// are probed all at once.
void ExportAttempt::checkMedia() {
    throwIfCancelled();
    std::vector<std::pair<QString, ClipKind>> probed;
    for (const auto& [id, kind] : media_) {
        const QString path = inputs_.mediaPaths.value(id);
        const QFileInfo file(path);
        // An id without a path gives an empty string and fails like a lost file. Relative paths
        // are refused too: the ffmpeg runs work in different folders and would resolve them
        // differently.
        if (path.isEmpty() || !file.isAbsolute() || !file.isFile()) throw FormatError(kMissingMedia);
        assetPaths_[id.toStdString()] = path.toStdString();
        assetHasAudio_[id.toStdString()] = false;
        if (kind != ClipKind::image) probed.emplace_back(id, kind);
    }
    // Set to the full count before the first probe starts, so that an early result cannot bring it
    // to zero while others are still to be launched.
    probesLeft_ = static_cast<int>(probed.size());
    if (probed.empty()) return copyFontWhenNeeded();
    for (const auto& [id, kind] : probed) probeMedia(id, inputs_.mediaPaths.value(id), kind);
}

// A video file in one probe, its picture and its sound; an audio file has only its sound to tell.
void ExportAttempt::probeMedia(const QString& id, const QString& path, ClipKind kind) {
    if (kind == ClipKind::video) {
        after(probeVideoMedia(path, inputs_.settings.width, inputs_.settings.height),
              [this, id](VideoMedia media) {
                  if (media.fit.singleClipFormat) singleClipAssets_.insert(id.toStdString());
                  if (media.fit.fillsFrame) fillingAssets_.insert(id.toStdString());
                  assetHasAudio_[id.toStdString()] = media.hasAudio;
                  mediaProbed();
              });
        return;
    }
    after(probeAudioStream(path), [this, id](bool hasAudio) {
        assetHasAudio_[id.toStdString()] = hasAudio;
        mediaProbed();
    });
}

void ExportAttempt::mediaProbed() {
    if (--probesLeft_ == 0) copyFontWhenNeeded();
}

CompileContext ExportAttempt::mediaContext() const {
    // The section is left empty here; a caller that compiles a single section fills it in.
    CompileContext context{inputs_.document, {}, assetHasAudio_, inputs_.settings, singleClipAssets_, {}, {}};
    context.fillingAssets = fillingAssets_;
    return context;
}

void ExportAttempt::copyFontWhenNeeded() {
    throwIfCancelled();
    if (hasTextClip(inputs_.document)) {
        const QString font = montageFontPath();
        if (font.isEmpty() || !QFile::copy(font, workingPath(kFontName))) {
            throw FormatError("La police du montage est indisponible.");
        }
    }
    runs_ = planSectionRuns(mediaContext(), inputs_.sections, sectionsAtOnce());
    // A single run that is not plain still takes the other path, with its separate sound run and
    // join.
    if (runs_.size() == 1 && runs_.front().plain) return renderInOneRun();
    renderSideBySide();
}

// All plain: one run, sound and all, straight into "result.mp4", its encoder on the threads the
// runs side by side would have had.
void ExportAttempt::renderInOneRun() {
    const OneRunMontage montage =
        compileOneRunMontage(mediaContext(), inputs_.sections, assetPaths_, inputs_.hardwareEncoder,
                             kSectionEncoderThreads * sectionsAtOnce());
    writeFile(workingPath(QStringLiteral("composition.ffscript")), QByteArray::fromStdString(montage.script));
    const ExportSection whole{0, framesOf(inputs_.sections), {}, inputs_.settings.fps};
    auto run = runFfmpeg(montage.arguments, folder_->path(), [this, whole](double seconds) {
        // checkAndCommit() compares the last value stored here with the montage's duration. Only
        // the run that writes the final file sets it, so here this run and otherwise the join.
        outputSeconds_ = seconds;
        report(renderProgress(renderedFrames(whole, seconds), durationMs_, whole.fps));
    });
    after(run, [this, whole] {
        report(renderProgress(static_cast<double>(whole.frameCount), durationMs_, whole.fps));
        checkAndCommit();
    });
}

// The longest runs start first, so that the last to end is a short one.
void ExportAttempt::renderSideBySide() {
    framesDone_.assign(runs_.size(), 0.0);
    for (std::size_t n = 0; n < runs_.size(); ++n) startOrder_.push_back(n);
    // Only the order of starting is sorted; runs_ keeps its order, because the index names each
    // run's folder and file. Runs of 100, 300 and 200 frames start as 1, 2, 0, and equal lengths
    // keep their order.
    std::stable_sort(startOrder_.begin(), startOrder_.end(), [this](std::size_t a, std::size_t b) {
        return spanOf(runs_[a]).frameCount > spanOf(runs_[b]).frameCount;
    });
    renderSound();
    renderNextRuns();
}

// The montage's sound in one pass beside the pictures: continuous across every seam between them.
void ExportAttempt::renderSound() {
    const MontageSound sound = compileMontageSound(inputs_.document, assetHasAudio_,
                                                   framesOf(inputs_.sections), inputs_.settings.fps, 0);
    writeFile(workingPath(QStringLiteral("sound.ffscript")),
              QByteArray::fromStdString(joinedText(sound.statements, ";\n")));
    // The sound run reports no progress, since the bar counts picture frames.
    after(runFfmpeg(soundRunArguments(sound, assetPaths_), folder_->path(), [](double) {}), [this] {
        soundDone_ = true;
        joinWhenRendered();
    });
}

void ExportAttempt::renderNextRuns() {
    throwIfCancelled();
    // The limit is at least 1, so a machine with few cores still moves forward. If
    // kSectionEncoderThreads were 4, 10 cores would give 10 / 4 = 2 runs at once, and 2 cores
    // max(1, 0) = 1. started_ advances before renderRun() is entered, so no run is taken twice.
    while (started_ < startOrder_.size() && runsRendering_ < sectionsAtOnce())
        renderRun(startOrder_[started_++]);
}

void ExportAttempt::reportRenderedFrames() {
    // Each entry is a run's total so far, not an increment, so repeated reports do not add up.
    // With 300 frames done in one run and 100 in another, 400 are reported.
    report(renderProgress(std::accumulate(framesDone_.begin(), framesDone_.end(), 0.0), durationMs_,
                          inputs_.settings.fps));
}

// Each run in a folder of its own, so that the ones rendering at once keep their scripts and side
// files apart; its file goes beside the others, where the join lists it.
void ExportAttempt::renderRun(std::size_t index) {
    const SectionRun& planned = runs_[index];
    const QString name = QStringLiteral("section_%1").arg(index);
    if (!QDir(folder_->path()).mkdir(name)) throw std::runtime_error("cannot create a section's folder");
    const QString folder = workingPath(name);
    // ffmpeg works inside the run's own folder, so "../" puts the file in the shared working
    // folder.
    const std::string output = "../" + sectionFileName(index);
    ArgumentList arguments;
    if (planned.plain || planned.sections.size() > 1) {
        const OneRunMontage picture =
            compilePictureRun(mediaContext(), planned.sections, assetPaths_, inputs_.hardwareEncoder, output);
        writeScriptFiles(folder, QStringLiteral("composition.ffscript"), picture.script, picture.textFiles,
                         picture.maskFiles, workingPath(kFontName));
        arguments = picture.arguments;
    } else {
        // Kept in a variable because the text and mask files are taken from the context after the
        // script has been written.
        CompileContext context = mediaContext();
        context.section = planned.sections.front();
        const std::string script = writeFilterGraphScript(context);
        writeScriptFiles(folder, QStringLiteral("composition.ffscript"), script, context.textFiles,
                         context.maskFiles, workingPath(kFontName));
        arguments = buildFfmpegArguments(context.section, assetPaths_, inputs_.settings, output,
                                         inputs_.hardwareEncoder);
    }
    ++runsRendering_;
    const ExportSection span = spanOf(planned);
    auto run = runFfmpeg(arguments, folder, [this, index, span](double seconds) {
        framesDone_[index] = renderedFrames(span, seconds);
        reportRenderedFrames();
    });
    after(run, [this, index, span] {
        // The slot is freed before renderNextRuns(), which would otherwise count this finished run
        // against the limit.
        --runsRendering_;
        ++runsDone_;
        framesDone_[index] = static_cast<double>(span.frameCount);
        reportRenderedFrames();
        renderNextRuns();
        joinWhenRendered();
    });
}

void ExportAttempt::joinWhenRendered() {
    // Asked after the sound and after each run; whichever finishes last starts the join, so it
    // starts once.
    if (soundDone_ && runsDone_ == runs_.size()) joinSections();
}

void ExportAttempt::joinSections() {
    throwIfCancelled();
    std::vector<ExportSection> spans;
    // sectionListText() receives only the spans, so they must follow the order of runs_, by which
    // the section files are numbered.
    for (const SectionRun& planned : runs_) spans.push_back(spanOf(planned));
    writeFile(workingPath(QStringLiteral("sections.txt")), QByteArray::fromStdString(sectionListText(spans)));
    auto run = runFfmpeg(concatArguments(), folder_->path(), [this](double seconds) {
        outputSeconds_ = seconds;
        report(joinRunProgress(durationMs_, seconds));
    });
    after(run, [this] { checkAndCommit(); });
}

void ExportAttempt::checkAndCommit() {
    // Last chance to cancel: until the commit, the destination's path has served only to locate
    // its folder.
    throwIfCancelled();
    if (!exportedDurationMatches(outputSeconds_, durationMs_))
        throw FormatError("Durée exportée incohérente.");
    commitExportFile(*engine_, workingPath(QStringLiteral("result.mp4")), inputs_.destination);
    inputs_.onProgress(1.0);
    succeed();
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

// Only marks the outcome; the after() continuation that led here then calls settleWhenIdle().
void ExportAttempt::succeed() { settled_ = true; }

void ExportAttempt::fail(std::exception_ptr error) {
    // The first error wins. settled_ is set before the processes are stopped, so the failures this
    // causes in other runs are dropped here. Rethrowing is the way to learn the type:
    // MediaToolUnavailable becomes a FormatError with the same text, and other errors pass
    // unchanged.
    if (settled_) return;
    settled_ = true;
    try {
        std::rethrow_exception(error);
    } catch (const MediaToolUnavailable& unavailable) {
        error = std::make_exception_ptr(FormatError(unavailable.what()));
    } catch (...) {
    }
    failure_ = error;
    stopRunningProcesses(*runner_);
}

// The future ends once no run of this attempt is left to write into the working folder.
void ExportAttempt::settleWhenIdle() {
    // If one of three pending steps fails, two remain, and the folder stays until the last of them
    // has ended. finished_ keeps the promise from being finished twice, and the folder is removed
    // before anyone waiting on the future is told.
    if (finished_ || inFlight_ > 0) return;
    finished_ = true;
    removeWorkingFolder();
    if (failure_) promise_.setException(failure_);
    promise_.finish();
}

}  // namespace kavro
