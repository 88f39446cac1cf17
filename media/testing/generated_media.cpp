/*
 * Generates small media files for tests by running ffmpeg on its synthetic lavfi sources. The
 * video, tone and image makers only build arguments and pass them to makeMedia, which runs the
 * tool and throws on failure. The corrupt file is written directly, without ffmpeg.
 */
#include "media/testing/generated_media.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <stdexcept>

namespace kavro::testing {
namespace {

// Fixed notation with three decimals, so 2.0 becomes "2.000" and never an exponent.
QString seconds(double value) { return QString::number(value, 'f', 3); }

}  // namespace

QString makeMedia(const QString& folder, const QString& name, const QStringList& arguments) {
    const QString path = QDir(folder).absoluteFilePath(name);
    QProcess ffmpeg;
    ffmpeg.setStandardErrorFile(QProcess::nullDevice());
    // The output path comes last because ffmpeg applies options to the file that follows them. -y
    // replaces an existing file of the same name instead of stopping.
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 QStringList{"-nostdin", "-v", "error", "-y"} + arguments + QStringList{path});
    // waitForFinished is also false when ffmpeg could not start. The exit status is tested before
    // the exit code, which means nothing after a crash.
    if (!ffmpeg.waitForFinished(120'000) || ffmpeg.exitStatus() != QProcess::NormalExit ||
        ffmpeg.exitCode() != 0) {
        throw std::runtime_error("could not generate " + name.toStdString());
    }
    return path;
}

QString makeVideoWithSound(const QString& folder, const QString& name, double duration) {
    return makeMedia(
        folder, name,
        {"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=30:duration=" + seconds(duration), "-f", "lavfi",
         "-i", "sine=frequency=440:sample_rate=48000:duration=" + seconds(duration), "-pix_fmt", "yuv420p",
         "-shortest"});
}

QString makeVideoWithoutSound(const QString& folder, const QString& name, double duration) {
    return makeMedia(folder, name,
                     {"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=30:duration=" + seconds(duration),
                      "-pix_fmt", "yuv420p"});
}

// The extension in `name` selects the format, so "tone.wav" and "tone.mp3" need no other change.
QString makeTone(const QString& folder, const QString& name, double duration, int frequency) {
    return makeMedia(folder, name,
                     {"-f", "lavfi", "-i",
                      "sine=frequency=" + QString::number(frequency) +
                          ":sample_rate=48000:duration=" + seconds(duration)});
}

// The source has no duration and would run on without end; one frame stops it.
QString makeStillImage(const QString& folder, const QString& name, int width, int height) {
    return makeMedia(folder, name,
                     {"-f", "lavfi", "-i",
                      "testsrc2=size=" + QString::number(width) + "x" + QString::number(height) + ":rate=1",
                      "-frames:v", "1"});
}

QString makeCorruptFile(const QString& folder, const QString& name) {
    const QString path = QDir(folder).absoluteFilePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) throw std::runtime_error("could not write " + name.toStdString());
    QByteArray noise;
    // A fixed formula gives the same bytes on every run: 13 for i = 0, then 7932 % 251 = 151 for i
    // = 1.
    for (int i = 0; i < 4096; ++i) noise.append(static_cast<char>((i * 7919 + 13) % 251));
    file.write(noise);
    return path;
}

}  // namespace kavro::testing
