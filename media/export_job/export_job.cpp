/*
 * Takes an export request from its first checks to the finished file. exportTimeline() refuses bad
 * input and cuts the montage into sections before it returns, then chains the rest on futures: the
 * encoder test, the attempt, a software fallback, and last the destination as the result. The job
 * and its steps share one runner, which carries the cancelled flag, so a cancel reaches whichever
 * step is under way.
 */
#include "media/export_job/export_job.h"

#include <QFileInfo>

#include "document/format_error.h"
#include "media/engine/engine_library.h"
#include "media/export/export_section.h"
#include "media/export_job/export_attempt.h"
#include "media/export_job/export_probes.h"
#include "media/tools/media_process_runner.h"

namespace kavro {
namespace {

RenderSettings renderSettingsOf(const ExportSettings& settings) {
    return {settings.width, settings.height, settings.fps, settings.fast};
}

template <typename T>
QFuture<T> failedWith(std::exception_ptr error) {
    return QtFuture::makeExceptionalFuture<T>(error);
}

bool isFormatError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const FormatError&) {
        return true;
    } catch (...) {
        return false;
    }
}

// The attempt with the chosen encoder; a refused hardware run is run once more in software,
// progress back at 0.
QFuture<void> runWithFallback(ExportAttempt::Inputs inputs, std::shared_ptr<MediaProcessRunner> runner,
                              std::shared_ptr<EngineLibrary> engine) {
    // A cancel made during the encoder test is caught here, before any attempt is started.
    if (runner->isCancelled())
        return failedWith<void>(std::make_exception_ptr(FormatError("Export annulé.")));
    // This flag and the software copy are taken before std::move below empties `inputs`.
    const bool hardware = inputs.hardwareEncoder;
    ExportAttempt::Inputs software = inputs;
    software.hardwareEncoder = false;
    return ExportAttempt::run(std::move(inputs), runner, engine)
        .then([hardware, software, runner, engine](QFuture<void> attempt) {
            // The continuation takes the future itself, so it also runs after a failure;
            // waitForFinished() then rethrows the stored error without blocking.
            try {
                attempt.waitForFinished();
                return attempt;
            } catch (...) {
                const std::exception_ptr error = std::current_exception();
                // A second run follows only a FormatError from a hardware run that was not
                // cancelled; its outcome then replaces the first error.
                if (!hardware || runner->isCancelled() || !isFormatError(error))
                    return failedWith<void>(error);
                software.onProgress(0.0);
                return ExportAttempt::run(software, runner, engine);
            }
        })
        .unwrap();
}

}  // namespace

bool isPathTaken(const QString& path) {
    // exists() follows a link and is false when the target is gone, hence the second test.
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

ExportJob::ExportJob(QString engineFolder)
    : runner_(std::make_shared<MediaProcessRunner>()),
      engine_(std::make_shared<EngineLibrary>(std::move(engineFolder))) {}

// The steps in flight hold their own references to the runner and the engine, so both may outlive
// the job.
ExportJob::~ExportJob() { cancel(); }

void ExportJob::cancel() { cancelProcessRunner(*runner_); }

QFuture<QString> ExportJob::exportTimeline(const TimelineDocument& document,
                                           const QMap<QString, QString>& mediaPaths,
                                           const QString& destination, std::function<void(double)> onProgress,
                                           const ExportSettings& settings) {
    ExportAttempt::Inputs inputs{
        document, mediaPaths, destination, renderSettingsOf(settings), {}, false, [onProgress](double value) {
            if (onProgress) onProgress(std::clamp(value, 0.0, 1.0));
        }};
    try {
        validateExportSettings(settings);
        // Clears the flag left by an earlier cancel(), which would otherwise make
        // runWithFallback() refuse at once.
        runner_->clearCancelled();
        if (document.clips().empty()) throw FormatError("Ajoutez un clip au montage.");
        if (isPathTaken(destination)) throw FormatError("Ce fichier existe déjà. Choisissez un nouveau nom.");
        inputs.sections = cutExportSections(document, settings.fps);
    } catch (...) {
        return failedWith<QString>(std::current_exception());
    }
    QFuture<bool> hardware = sectionsSuitHardwareEncoder(inputs.sections)
                                 ? probeHardwareEncoder(inputs.settings)
                                 : QtFuture::makeReadyFuture(false);
    auto runner = runner_;
    auto engine = engine_;
    // unwrap() flattens the nested future; after a failure the last step is skipped and the error
    // passes on to the caller.
    return hardware
        .then([inputs, runner, engine](bool useHardware) mutable {
            inputs.hardwareEncoder = useHardware;
            return runWithFallback(std::move(inputs), runner, engine);
        })
        .unwrap()
        .then([destination] { return destination; });
}

}  // namespace kavro
