/*
 * Learns from ffprobe and ffmpeg what an export must know about its media, its encoder and its
 * result. For a video, one ffprobe run yields text that is cut into stream blocks, and the first
 * video block is read line by line to judge its format and shape. Parsing is kept apart from
 * running the tool, so it works on plain bytes. The media probes turn failures into a FormatError
 * but let MediaToolUnavailable through unchanged, while the encoder test turns a failed run into
 * false.
 */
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

// "-v error -show_entries <entries> -of default file:<path>": per stream a "[STREAM]" block of
// "key=value" lines, one per entry.
QFuture<MediaToolRunResult> runStreamsProbe(const QString& path, const QString& entries) {
    // A path that gives no input argument comes back as a failed future, not a throw, so the
    // caller's continuation handles it like a failed run.
    const auto input = mediaInputArgument(path);
    if (!input)
        return QtFuture::makeExceptionalFuture<MediaToolRunResult>(
            std::make_exception_ptr(FormatError("Analyse du média impossible.")));
    QStringList arguments = ffprobeCommonArguments();
    arguments << QStringLiteral("-show_entries") << entries << QStringLiteral("-of")
              << QStringLiteral("default") << *input;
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

VideoStreamFit videoStreamFitOf(const QByteArray& ffprobeOutput, int width, int height) {
    std::map<QString, QString> values;
    for (const QByteArray& line : ffprobeOutput.split('\n')) {
        const QString text = QString::fromUtf8(line).trimmed();
        const qsizetype equals = text.indexOf(QLatin1Char('='));
        // Skips block markers and blank lines; the split is at the first '=', so a value may
        // itself contain one.
        if (equals > 0) values[text.left(equals)] = text.mid(equals + 1);
    }
    VideoStreamFit fit;
    fit.singleClipFormat = allowsSingleClipPath(values[QStringLiteral("pix_fmt")].toStdString());
    // A missing key converts to 0, which makes `fillsFrame` false below.
    std::int64_t shownWidth = values[QStringLiteral("width")].toLongLong();
    std::int64_t shownHeight = values[QStringLiteral("height")].toLongLong();
    const QStringList aspect = values[QStringLiteral("sample_aspect_ratio")].split(QLatin1Char(':'));
    // Pixels need not be square: 1440 × 1080 at 4:3 becomes 5760 × 3240, a 16:9 shape. An absent
    // or zero ratio leaves the size as it is.
    if (aspect.size() == 2 && aspect[0].toLongLong() > 0 && aspect[1].toLongLong() > 0) {
        shownWidth *= aspect[0].toLongLong();
        shownHeight *= aspect[1].toLongLong();
    }
    // A quarter turn swaps the sides: -90 and 270 both give 90 here, 180 gives 0. The swap comes
    // after the pixel ratio, which belongs to the unturned picture.
    if (std::abs(values[QStringLiteral("rotation")].toInt()) % 180 == 90) std::swap(shownWidth, shownHeight);
    // Cross-multiplied so that no rounding enters: 5760 × 720 equals 3240 × 1280, so that picture
    // fills 1280 × 720, while 1366 × 768 does not (983520 against 983040).
    fit.fillsFrame = shownWidth > 0 && shownHeight > 0 && shownWidth * height == shownHeight * width;
    return fit;
}

VideoMedia videoMediaOf(const QByteArray& ffprobeOutput, int width, int height) {
    VideoMedia media;
    bool videoSeen = false;
    for (qsizetype at = ffprobeOutput.indexOf("[STREAM]"); at >= 0;
         at = ffprobeOutput.indexOf("[STREAM]", at + 1)) {
        const QByteArray block = ffprobeOutput.mid(at, ffprobeOutput.indexOf("[/STREAM]", at) - at);
        // The leading newline ties the match to the start of a line.
        if (block.contains("\ncodec_type=audio")) media.hasAudio = true;
        if (block.contains("\ncodec_type=video") && !videoSeen) {
            videoSeen = true;
            media.fit = videoStreamFitOf(block, width, height);
        }
    }
    return media;
}

QFuture<VideoMedia> probeVideoMedia(const QString& path, int width, int height) {
    return runStreamsProbe(
               path,
               QStringLiteral(
                   "stream=codec_type,pix_fmt,width,height,sample_aspect_ratio:stream_side_data=rotation"))
        .then([width, height](QFuture<MediaToolRunResult> run) {
            MediaToolRunResult result;
            try {
                result = run.result();
            } catch (const MediaToolUnavailable&) {
                throw;
            } catch (...) {
                throw FormatError("Analyse du média impossible.");
            }
            // ffprobe can run and still refuse the file; that shows in the exit code, not as an
            // exception.
            if (result.exitCode != 0) throw FormatError("Analyse du média impossible.");
            return videoMediaOf(result.standardOutput, width, height);
        });
}

QFuture<bool> probeHardwareEncoder(const RenderSettings& settings) {
    if (!settings.fast) return readyFuture(false);
    // Shared by every export of the process; only ever touched on the UI thread.
    static std::map<QString, SharedOutcome<bool>> memo;
    const QString key = QStringLiteral("%1/%2/%3").arg(settings.width).arg(settings.height).arg(settings.fps);
    auto found = memo.find(key);
    // The entry is stored without waiting for the test encode to end, so a second request for,
    // say, 1280/720/25 finds it and starts no other. A false answer is kept as well.
    if (found == memo.end()) found = memo.emplace(key, SharedOutcome<bool>(runHardwareProbe(settings))).first;
    return found->second.share();
}

// The bound is inclusive: with 2000 ms expected, 2.12 s passes and 2.2 s does not.
bool exportedDurationMatches(std::optional<double> seconds, std::int64_t expectedMs) {
    return seconds && std::isfinite(*seconds) &&
           std::abs(*seconds * 1000.0 - double(expectedMs)) <= kDurationToleranceMs;
}

}  // namespace kavro
