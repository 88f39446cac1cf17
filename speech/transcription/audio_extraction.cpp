/*
 * Cuts a span of a media file into raw samples by running ffmpeg as a child process, blocking the
 * calling thread until it ends. The span is checked before anything else, and the running process
 * is polled so that a raised flag can kill it. A path is returned only after a normal exit with
 * code 0 and a non-empty output. Refused media and cancelled runs remove the output before
 * throwing.
 */
#include "speech/transcription/audio_extraction.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <chrono>
#include <stdexcept>

#include "document/format_error.h"
#include "speech/transcription/private_folder.h"

namespace kavro {
namespace {

// Two hours in milliseconds. At 16,000 samples of 4 bytes a second, the longest span makes a file
// of about 461 MB.
constexpr std::int64_t kMaxSpanMs = 7'200'000;
constexpr int kCancelPollMs = 100;

QString bundledOrSearchedFfmpeg() {
    const QString bundled =
        QCoreApplication::applicationDirPath() + QStringLiteral("/runtime/ffmpeg/bin/ffmpeg");
    return QFileInfo(bundled).isFile() ? bundled : QStringLiteral("ffmpeg");
}

QString microsecondsSinceEpoch() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return QString::number(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

[[noreturn]] void refuseMedia(const QString& output) {
    // Removing a file that does not exist merely returns false, so this also serves refusals made
    // before ffmpeg has run.
    QFile::remove(output);
    throw FormatError("Aucune piste audio exploitable.");
}

}  // namespace

void requireTranscriptionSpan(std::int64_t startMs, std::int64_t endMs) {
    // Exactly 7,200,000 ms still passes, one more is refused.
    if (startMs >= endMs || endMs - startMs > kMaxSpanMs) {
        throw FormatError("Sélectionnez au maximum deux heures pour la transcription.");
    }
}

QString secondsText(std::int64_t ms) {
    // The padding keeps the place value: 1050 gives "050", trimmed to "05", hence "1.05" and not
    // "1.5".
    QString fraction = QStringLiteral("%1").arg(ms % 1000, 3, 10, QLatin1Char('0'));
    while (fraction.size() > 1 && fraction.endsWith(u'0')) fraction.chop(1);
    return QString::number(ms / 1000) + u'.' + fraction;
}

QStringList transcriptionAudioArguments(const QString& mediaInput, std::int64_t startMs, std::int64_t endMs,
                                        const QString& output) {
    // -t takes a length, not an end position: a span from 1500 to 4000 gives "-ss 1.5" and "-t
    // 2.5".
    return {QStringLiteral("-nostdin"), QStringLiteral("-v"),
            QStringLiteral("error"),    QStringLiteral("-n"),
            QStringLiteral("-ss"),      secondsText(startMs),
            QStringLiteral("-i"),       mediaInput,
            QStringLiteral("-t"),       secondsText(endMs - startMs),
            QStringLiteral("-vn"),      QStringLiteral("-ar"),
            QStringLiteral("16000"),    QStringLiteral("-ac"),
            QStringLiteral("1"),        QStringLiteral("-f"),
            QStringLiteral("f32le"),    output};
}

FfmpegAudioExtractor::FfmpegAudioExtractor(QString program, QString folder)
    : program_(std::move(program)), folder_(std::move(folder)) {}

QString FfmpegAudioExtractor::extractTranscriptionAudio(const QString& mediaPath, std::int64_t startMs,
                                                        std::int64_t endMs,
                                                        const std::atomic_bool& cancelled) {
    requireTranscriptionSpan(startMs, endMs);
    const QString folder =
        folder_.isEmpty() ? privateTemporaryFolder(QStringLiteral("kavro-audio")) : folder_;
    const QString output = folder + u'/' + microsecondsSinceEpoch() + QStringLiteral(".f32");
    if (mediaPath.isEmpty() || mediaPath.contains(QChar(u'\0'))) refuseMedia(output);

    QProcess process;
    process.setProgram(program_.isEmpty() ? bundledOrSearchedFfmpeg() : program_);
    // The media goes by absolute path behind "file:", so that no name is taken for another protocol.
    process.setArguments(transcriptionAudioArguments(
        QStringLiteral("file:") + QFileInfo(mediaPath).absoluteFilePath(), startMs, endMs, output));
    process.setStandardInputFile(QProcess::nullDevice());
    // Nothing reads ffmpeg's output, so it is discarded rather than collected in pipes.
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(-1)) throw std::runtime_error("ffmpeg cannot be started");
    while (process.state() != QProcess::NotRunning) {
        if (cancelled) {
            process.kill();
            // Wait for the killed process to be gone before removing the file it was writing.
            process.waitForFinished(-1);
            QFile::remove(output);
            throw FormatError("Transcription annulée.");
        }
        // This wait also updates the process state, as the loop runs no event loop. A cancel is
        // noticed after about 100 ms at most.
        process.waitForFinished(kCancelPollMs);
    }
    // ffmpeg can succeed without writing a sample, so the size is checked too. A missing file
    // counts as size 0.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 ||
        QFileInfo(output).size() <= 0) {
        refuseMedia(output);
    }
    return output;
}

}  // namespace kavro
