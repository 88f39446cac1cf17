/*
 * Asks ffprobe about a local file and turns its JSON into a new media item or a yes or no about
 * sound. Both questions go through one runner, which refuses unsuitable paths before starting the
 * tool and turns a non-zero exit into a FormatError. Reading the output and choosing the kind
 * start no process, so they can be used on plain bytes and findings. Errors thrown in the
 * continuations reach the caller through the returned future.
 */
#include "media/probe/probe_media_file.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

#include "document/format_error.h"
#include "document/uuid.h"
#include "media/probe/media_extensions.h"
#include "media/tools/media_input.h"
#include "media/tools/media_tool.h"
#include "media/tools/media_tool_run.h"

namespace kavro {
namespace {

// 60 hours, the same length a still image is given.
constexpr double kMaxDurationSeconds = 216'000.0;
constexpr qsizetype kMaxLabelUnits = 120;

// The ffprobe output for a local file, or FormatError "Média illisible.".
QFuture<QByteArray> runProbe(const QString& path, const QString& entries) {
    const auto input = mediaInputArgument(path);
    // The refusal is put into the future instead of thrown here, so callers meet it the same way
    // as a failed run.
    if (!input)
        return QtFuture::makeExceptionalFuture<QByteArray>(
            std::make_exception_ptr(FormatError("Média illisible.")));
    MediaToolRunOptions options;
    options.timeoutMs = kProbeTimeoutMs;
    const QStringList arguments =
        ffprobeCommonArguments() + QStringList{"-show_entries", entries, "-of", "json", *input};
    return runMediaTool("ffprobe", arguments, options).then([](const MediaToolRunResult& run) {
        if (run.exitCode != 0) throw FormatError("Média illisible.");
        return run.standardOutput;
    });
}

bool hasStreamOfType(const QJsonArray& streams, QLatin1String type) {
    for (const QJsonValue& stream : streams) {
        if (stream.toObject().value("codec_type").toString() == type) return true;
    }
    return false;
}

}  // namespace

ProbeFindings readProbeOutput(const QByteArray& json) {
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (!document.isObject()) throw FormatError("Média illisible.");
    const QJsonValue durationText = document.object().value("format").toObject().value("duration");
    bool isNumber = false;
    const double seconds = durationText.toString().toDouble(&isNumber);
    // ffprobe writes the duration as a JSON string such as "2.000000", so a bare JSON number is
    // refused. Writing the test as !(seconds > 0) also catches NaN, which would slip past seconds
    // <= 0.
    if (!durationText.isString() || !isNumber || !(seconds > 0) || !std::isfinite(seconds) ||
        seconds > kMaxDurationSeconds) {
        throw FormatError("Durée non prise en charge.");
    }
    const QJsonArray streams = document.object().value("streams").toArray();
    ProbeFindings findings{std::llround(seconds * 1000.0), hasStreamOfType(streams, QLatin1String("video")),
                           hasStreamOfType(streams, QLatin1String("audio"))};
    if (!findings.hasVideo && !findings.hasAudio) throw FormatError("Aucune piste audio ou vidéo.");
    return findings;
}

ClipKind probedKind(const ProbeFindings& findings, const QString& path) {
    const bool audioExtension = audioExtensions().contains(mediaExtensionOf(path));
    // Sound alone is audio. With sound and a picture the extension decides: song.mp3 is audio,
    // clip.mp4 is video. A picture without sound is video even when named .m4a.
    return findings.hasAudio && (!findings.hasVideo || audioExtension) ? ClipKind::audio : ClipKind::video;
}

QFuture<ProjectAsset> probeMediaFile(const QString& path, const QString& label) {
    // The path and label are captured by value because the continuation runs after this call has
    // returned.
    return runProbe(path, "format=duration:stream=codec_type").then([path, label](const QByteArray& output) {
        const ProbeFindings findings = readProbeOutput(output);
        return ProjectAsset{newUuidV4(), mediaItemLabel(label), "", findings.durationMs,
                            probedKind(findings, path)};
    });
}

QFuture<bool> hasAudioStream(const QString& path) {
    // Only stream types are requested, so a file without a usable duration can still be answered.
    // An empty stream list means false, not an error.
    return runProbe(path, "stream=codec_type").then([](const QByteArray& output) {
        const QJsonDocument document = QJsonDocument::fromJson(output);
        if (!document.isObject()) throw FormatError("Média illisible.");
        return hasStreamOfType(document.object().value("streams").toArray(), QLatin1String("audio"));
    });
}

std::string mediaItemLabel(const QString& label) {
    qsizetype length = std::min(label.size(), kMaxLabelUnits);
    // Reached only when the label is cut, so length is 120 here and the index is valid even though
    // labels may be empty. A pair split by the cut is dropped whole, leaving 119 units.
    if (length < label.size() && label.at(length - 1).isHighSurrogate()) --length;
    return label.left(length).toStdString();
}

}  // namespace kavro
