/*
 * Runs ffprobe and ffmpeg as child processes to measure an exported file for tests. Each fact
 * comes from its own ffprobe call, whose bare text is converted to a number or string. A last
 * ffmpeg pass decodes the whole file and discards the result to learn whether it is sound. The
 * grey level takes a separate path, since it needs raw bytes rather than text.
 */
#include "media/export_job/tests/export_media.h"

#include <QProcess>
#include <stdexcept>

namespace kavro::test {
namespace {

struct Run {
    int exitCode = -1;
    QString output;
    QString errors;
};

Run runTool(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(120'000)) throw std::runtime_error("tool did not finish");
    // A crashed tool has no meaningful exit code, so it reads as -1, never as success.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

QString probe(const QString& path, const QStringList& selection) {
    return runTool("ffprobe", QStringList{"-v", "error"} + selection + QStringList{"-of", "csv=p=0", path})
        .output.trimmed();
}

}  // namespace

ExportedFile inspectExportedFile(const QString& path) {
    ExportedFile file;
    file.durationSeconds = probe(path, {"-show_entries", "format=duration"}).toDouble();
    for (const QString& line : probe(path, {"-show_entries", "stream=codec_type,codec_name"}).split('\n')) {
        const QStringList parts = line.trimmed().split(',');
        // ffprobe prints the name before the type whatever order was asked: "h264,video" becomes
        // "video h264".
        if (parts.size() == 2) file.streams << parts[1] + " " + parts[0];
    }
    file.videoSize =
        probe(path, {"-select_streams", "v:0", "-show_entries", "stream=width,height"}).replace(',', 'x');
    file.frameRate = probe(path, {"-select_streams", "v:0", "-show_entries", "stream=r_frame_rate"});
    file.frameCount =
        probe(path, {"-count_frames", "-select_streams", "v:0", "-show_entries", "stream=nb_read_frames"})
            .toInt();
    file.audioLayout = probe(path, {"-select_streams", "a:0", "-show_entries", "stream=sample_rate,channels"})
                           .replace(',', ' ');
    file.pictureSeconds =
        probe(path, {"-select_streams", "v:0", "-show_entries", "stream=duration"}).toDouble();
    file.soundSeconds =
        probe(path, {"-select_streams", "a:0", "-show_entries", "stream=duration"}).toDouble();
    const Run decode = runTool("ffmpeg", {"-nostdin", "-v", "error", "-i", path, "-f", "null", "-"});
    // At log level "error" ffmpeg can report damaged data and still exit with 0, so its error
    // output must be empty too.
    file.decodesCleanly = decode.exitCode == 0 && decode.errors.trimmed().isEmpty();
    return file;
}

double meanGreyAt(const QString& path, double seconds) {
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-nostdin", "-v", "error", "-ss", QString::number(seconds, 'f', 3), "-i", path,
                            "-frames:v", "1", "-vf", "scale=64:36,format=gray", "-f", "rawvideo", "-"});
    if (!ffmpeg.waitForFinished(120'000) || ffmpeg.exitCode() != 0)
        throw std::runtime_error("frame not decoded");
    const QByteArray pixels = ffmpeg.readAllStandardOutput();
    if (pixels.isEmpty()) throw std::runtime_error("no frame");
    double sum = 0;
    // Plain char may be signed: without the cast, grey 200 would add -56.
    for (const char pixel : pixels) sum += static_cast<unsigned char>(pixel);
    return sum / pixels.size();
}

}  // namespace kavro::test
