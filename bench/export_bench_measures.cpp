/*
 * Measures exported files by running ffmpeg and ffprobe as child processes and reading numbers out
 * of the text they print, and looks for jumps in decoded samples around given seams. Both programs
 * go through one helper that throws on failure, so a measure is taken only from a run that ended
 * with exit code 0.
 */
#include "bench/export_bench_measures.h"

#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "media/testing/decoded_sound.h"

namespace kavro::bench {
namespace {

constexpr std::size_t kSampleRate = 48'000;

// The wait has no time limit. A program that cannot be started makes the wait return false, so it
// throws as a non-zero exit does.
QByteArray runTool(const QString& tool, const QStringList& arguments, QByteArray* errors = nullptr) {
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        throw std::runtime_error(tool.toStdString() +
                                 " failed: " + process.readAllStandardError().toStdString());
    }
    if (errors) *errors = process.readAllStandardError();
    return process.readAllStandardOutput();
}

double streamSeconds(const QString& file, const QString& stream) {
    const QByteArray out = runTool("ffprobe", {"-v", "error", "-select_streams", stream, "-show_entries",
                                               "stream=duration", "-of", "csv=p=0", file});
    return QString::fromUtf8(out).trimmed().toDouble();
}

}  // namespace

QString runFfmpeg(const QStringList& arguments) {
    QByteArray errors;
    runTool("ffmpeg", QStringList{"-nostdin", "-hide_banner"} + arguments, &errors);
    return QString::fromUtf8(errors);
}

// Frames are paired by their number, each input read at the export's rate: pairing by time would
// set a frame against its neighbour wherever 1/fps rounds differently in the two files.
double ssim(const QString& first, const QString& second, int fps) {
    const QString rate = QString::number(fps);
    const QString report = runFfmpeg(
        {"-r", rate, "-i", first, "-r", rate, "-i", second, "-lavfi", "[0:v][1:v]ssim", "-f", "null", "-"});
    // The ssim filter logs its summary to standard error, which is why the report comes from
    // there. Without an "All:" figure the result is -1.
    const QRegularExpressionMatch all = QRegularExpression("All:([0-9.]+)").match(report);
    return all.hasMatch() ? all.captured(1).toDouble() : -1;
}

double soundMinusPictureMs(const QString& file) {
    return (streamSeconds(file, "a:0") - streamSeconds(file, "v:0")) * 1000.0;
}

std::vector<float> seamSteps(const std::vector<float>& samples, const std::vector<std::int64_t>& seamsMs) {
    constexpr std::size_t kAround = kSampleRate / 200;  // 5 ms
    std::vector<float> steps;
    for (const std::int64_t seam : seamsMs) {
        // At 48 samples per ms, a seam at 4000 ms is sample 192000 and the window runs from 191760
        // to 192240. Near the start the lower bound becomes 0, since the unsigned subtraction
        // would wrap.
        const auto at = static_cast<std::size_t>(seam) * kSampleRate / 1000;
        steps.push_back(kavro::testing::largestStep(samples, at > kAround ? at - kAround : 0, at + kAround));
    }
    return steps;
}

}  // namespace kavro::bench
