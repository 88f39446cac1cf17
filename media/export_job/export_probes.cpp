#include "media/export_job/export_probes.h"

#include <cmath>
#include <map>

#include "document/format_error.h"
#include "media/export/ffmpeg_arguments.h"
#include "media/export/single_clip_path.h"
#include "media/probe/probe_media_file.h"
#include "media/tools/future_outcome.h"
#include "media/tools/media_input.h"
#include "media/tools/media_tool.h"
#include "media/tools/media_tool_errors.h"
#include "media/tools/media_tool_run.h"

namespace kavro {
namespace {

constexpr double kDurationToleranceMs = 150.0;

QStringList toQStringList(const ArgumentList& arguments) {
    QStringList list;
    for (const std::string& argument : arguments) list << QString::fromStdString(argument);
    return list;
}

// "-v error -show_entries <entries> -of csv=p=0 [-select_streams <streams>] file:<path>".
QFuture<MediaToolRunResult> runCsvProbe(const QString& path, const QString& streams, const QString& entries) {
    const auto input = mediaInputArgument(path);
    if (!input)
        return QtFuture::makeExceptionalFuture<MediaToolRunResult>(
            std::make_exception_ptr(FormatError("Analyse du média impossible.")));
    QStringList arguments = ffprobeCommonArguments();
    if (!streams.isEmpty()) arguments << QStringLiteral("-select_streams") << streams;
    arguments << QStringLiteral("-show_entries") << entries << QStringLiteral("-of")
              << QStringLiteral("csv=p=0") << *input;
    MediaToolRunOptions options;
    options.timeoutMs = kExportProbeTimeoutMs;
    return runMediaTool(QStringLiteral("ffprobe"), arguments, options);
}

QFuture<bool> runHardwareProbe(const RenderSettings& settings) {
    MediaToolRunOptions options;
    options.timeoutMs = kExportProbeTimeoutMs;
    options.onOutput = [](const QByteArray&) {};  // drained, never read
    ArgumentList arguments = hardwareProbeArguments(settings);
    return runMediaTool(QStringLiteral("ffmpeg"), toQStringList(arguments), options)
        .then([](QFuture<MediaToolRunResult> run) {
            try {
                return run.result().exitCode == 0;
            } catch (...) {
                return false;  // cannot start, or killed past the bound
            }
        });
}

}  // namespace

QFuture<bool> probeAudioStream(const QString& path) {
    return hasAudioStream(path).then([](QFuture<bool> probed) {
        try {
            return probed.result();
        } catch (const MediaToolUnavailable&) {
            throw;
        } catch (...) {
            throw FormatError("Analyse du média impossible.");
        }
    });
}

QFuture<bool> hasSupportedPixelFormat(const QString& path) {
    return runCsvProbe(path, QStringLiteral("v:0"), QStringLiteral("stream=pix_fmt"))
        .then([](QFuture<MediaToolRunResult> run) {
            try {
                const MediaToolRunResult result = run.result();
                return result.exitCode == 0 &&
                       allowsSingleClipPath(QString::fromUtf8(result.standardOutput).trimmed().toStdString());
            } catch (const FormatError&) {
                return false;
            }
        });
}

QFuture<bool> probeHardwareEncoder(const RenderSettings& settings) {
    if (!settings.fast) return readyFuture(false);
    // Shared by every export of the process; only ever touched on the UI thread.
    static std::map<QString, SharedOutcome<bool>> memo;
    const QString key = QStringLiteral("%1/%2/%3").arg(settings.width).arg(settings.height).arg(settings.fps);
    auto found = memo.find(key);
    if (found == memo.end()) found = memo.emplace(key, SharedOutcome<bool>(runHardwareProbe(settings))).first;
    return found->second.share();
}

bool exportedDurationMatches(const QByteArray& ffprobeOutput, std::int64_t expectedMs) {
    bool isNumber = false;
    const double seconds = QString::fromUtf8(ffprobeOutput).trimmed().toDouble(&isNumber);
    return isNumber && std::isfinite(seconds) &&
           std::abs(seconds * 1000.0 - double(expectedMs)) <= kDurationToleranceMs;
}

QFuture<void> checkExportedDuration(const QString& path, std::int64_t expectedMs) {
    return runCsvProbe(path, {}, QStringLiteral("format=duration"))
        .then([expectedMs](const MediaToolRunResult& run) {
            if (run.exitCode != 0 || !exportedDurationMatches(run.standardOutput, expectedMs)) {
                throw FormatError("Durée exportée incohérente.");
            }
        });
}

}  // namespace kavro
