#include "speech/voice/clip_audio.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "document/format_error.h"

namespace kavro {
namespace {

constexpr qint64 kMaxSpanMs = 300'000;

}  // namespace

std::string clipFingerprint(const TimelineClip& clip, const QString& mediaPath) {
    const QFileInfo file(mediaPath);
    return clip.assetId + ":" + std::to_string(clip.startMs) + ":" + std::to_string(clip.endMs) + ":" +
           mediaPath.toStdString() + ":" + std::to_string(file.exists() ? file.size() : -1) + ":" +
           std::to_string(file.exists() ? file.lastModified().toMSecsSinceEpoch() : -1);
}

QString secondsText(qint64 ms) {
    QString text = QString::number(ms / 1000);
    if (const qint64 fraction = ms % 1000; fraction != 0) {
        QString digits = QString::number(fraction).rightJustified(3, '0');
        while (digits.endsWith('0')) digits.chop(1);
        text += "." + digits;
    }
    return text;
}

QStringList clipAudioArguments(const TimelineClip& clip, const QString& mediaPath, const QString& output) {
    return {"-nostdin", "-v", "error", "-n", "-ss", secondsText(clip.startMs), "-i", mediaPath,
            "-t", secondsText(clip.endMs - clip.startMs), "-vn", "-ar", "32000", "-ac", "2",
            "-c:a", "pcm_s16le", output};
}

Async<QString> extractClipAudio(VoiceMediaTools& tools, TimelineClip clip, QString mediaPath, QString folder) {
    if (clip.startMs < 0 || clip.startMs >= clip.endMs || clip.endMs - clip.startMs > kMaxSpanMs) {
        throw FormatError("Tembrin accepte au maximum cinq minutes par clip.");
    }
    const QString output = QDir(folder).filePath(
        "kavro-voice-" + QString::number(QDateTime::currentDateTimeUtc().toMSecsSinceEpoch() * 1000) + ".wav");
    // ffmpeg refuses to overwrite ("-n"); a file that was there before is not ours to delete.
    const bool taken = QFileInfo::exists(output);
    auto running = tools.runFfmpeg(clipAudioArguments(clip, mediaPath, output));
    const int exitCode = co_await std::move(running);
    if (taken || exitCode != 0 || QFileInfo(output).size() <= 44) {
        if (!taken) QFile::remove(output);
        throw FormatError("Aucune piste audio exploitable.");
    }
    co_return output;
}

}  // namespace kavro
