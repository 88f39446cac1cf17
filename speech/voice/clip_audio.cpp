/*
 * Cuts the sound of one timeline clip out of its media file into a WAV file, and builds a text key
 * that tells whether a clip's sound may have changed. extractClipAudio checks the span and the
 * input, runs ffmpeg with the arguments from clipAudioArguments and returns the output path, which
 * the caller then owns. Failures reach the awaiting coroutine as FormatError.
 */
#include "speech/voice/clip_audio.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "document/format_error.h"
#include "media/tools/media_input.h"
#include "media/tools/media_tool.h"
#include "speech/transcription/audio_extraction.h"

namespace kavro {
namespace {

// Five minutes; a span of exactly 300000 ms is still accepted.
constexpr qint64 kMaxSpanMs = 300'000;

}  // namespace

// Changes with the clip's bounds or with the file's path, size or modification time; the contents
// are not read. A missing file gives -1 twice: asset "a" from 0 to 1500 at /m.mp4 yields
// "a:0:1500:/m.mp4:-1:-1".
std::string clipFingerprint(const TimelineClip& clip, const QString& mediaPath) {
    const QFileInfo file(mediaPath);
    return clip.assetId + ":" + std::to_string(clip.startMs) + ":" + std::to_string(clip.endMs) + ":" +
           mediaPath.toStdString() + ":" + std::to_string(file.exists() ? file.size() : -1) + ":" +
           std::to_string(file.exists() ? file.lastModified().toMSecsSinceEpoch() : -1);
}

QStringList clipAudioArguments(const TimelineClip& clip, const QString& mediaInput, const QString& output) {
    // With -ss before -i, ffmpeg seeks in the input, and -t takes a length, not an end time: a
    // clip from 2000 to 5000 ms asks for 3 seconds.
    return ffmpegCommonArguments() + QStringList{"-n",
                                                 "-ss",
                                                 secondsText(clip.startMs),
                                                 "-i",
                                                 mediaInput,
                                                 "-t",
                                                 secondsText(clip.endMs - clip.startMs),
                                                 "-vn",
                                                 "-ar",
                                                 "32000",
                                                 "-ac",
                                                 "2",
                                                 "-c:a",
                                                 "pcm_s16le",
                                                 output};
}

// The coroutine starts only when awaited, so clip and paths are taken by value to live in its
// frame. tools is a reference and must outlive the task.
Async<QString> extractClipAudio(VoiceMediaTools& tools, TimelineClip clip, QString mediaPath,
                                QString folder) {
    if (clip.startMs < 0 || clip.startMs >= clip.endMs || clip.endMs - clip.startMs > kMaxSpanMs) {
        throw FormatError("Tembrin accepte au maximum cinq minutes par clip.");
    }
    const auto input = mediaInputArgument(mediaPath);
    if (!input) throw FormatError("Aucune piste audio exploitable.");
    const QString output = QDir(folder).filePath(
        "kavro-voice-" + QString::number(QDateTime::currentDateTimeUtc().toMSecsSinceEpoch() * 1000) +
        ".wav");
    // ffmpeg refuses to overwrite ("-n"); a file that was there before is not ours to delete.
    const bool taken = QFileInfo::exists(output);
    auto running = tools.runFfmpeg(clipAudioArguments(clip, *input, output));
    const int exitCode = co_await std::move(running);
    // A WAV file of 44 bytes is a bare header without samples, and a missing file has size 0, so
    // both count as no audio even if ffmpeg reported success.
    if (taken || exitCode != 0 || QFileInfo(output).size() <= 44) {
        if (!taken) QFile::remove(output);
        throw FormatError("Aucune piste audio exploitable.");
    }
    co_return output;
}

}  // namespace kavro
