// The export job against the one ffmpeg command a skilled user would write for the same montage, with
// the same encoder settings, in one run with the two sides alternated (so that a loaded machine
// weighs on both alike): three 10 s timelines (cuts; a grade, a dissolve, a title and a gap; a mask,
// keyframed opacity and a title over a dissolve) and 60 s of 3, 12 and 30 cuts. Per timeline: the
// median wall and CPU time (this process and its ffmpeg children) and their ratios, the file size, the
// SSIM to the picture of the command's graph (never encoded) and between the two, how much longer the sound
// lasts than the picture, and the largest sample step at each seam against the command's largest
// step between neighbouring samples. Run by hand: export_bench [work folder] [runs per side of the
// 10 s timelines (3)] [runs per side of the 60 s ones (1)].
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>

#include "bench/export_bench_measures.h"
#include "bench/export_bench_timelines.h"
#include "media/export_job/export_job.h"
#include "media/testing/decoded_sound.h"
#include "media/testing/generated_media.h"
#include "platform/testing/qt_await.h"

namespace {

using namespace kavro;
using namespace kavro::bench;

const ExportSettings kSettings{1920, 1080, 30, true};
// The export's encoder settings, for the hand-written command.
const QStringList kEncoder{"-c:v", "libx264",  "-threads", "4",    "-preset",   "veryfast",  "-crf",
                           "20",   "-pix_fmt", "yuv420p",  "-c:a", "aac",       "-b:a",      "160k",
                           "-ar",  "48000",    "-ac",      "2",    "-movflags", "+faststart"};
const QStringList kLossless{"-c:v", "libx264",  "-preset", "ultrafast", "-qp",
                            "0",    "-pix_fmt", "yuv420p", "-c:a",      "pcm_s16le"};

// Moving test picture at 1080p with a stereo tone; `flip` (a mirror filter or "null") and the tone's
// pitch tell the two media apart. Drawn at half size and scaled up, so that its detail is closer to a
// camera's than the pattern's one-pixel edges.
QString makeSource(const QString& folder, const QString& name, const QString& flip, int pitch, int seconds) {
    const QString length = QString::number(seconds);
    return kavro::testing::makeMedia(
        folder, name,
        {"-f",       "lavfi",
         "-i",       "testsrc2=size=960x540:rate=30:duration=" + length,
         "-f",       "lavfi",
         "-i",       "sine=frequency=" + QString::number(pitch) + ":sample_rate=48000:duration=" + length,
         "-vf",      "scale=1920:1080:flags=bicubic," + flip,
         "-ac",      "2",
         "-c:v",     "libx264",
         "-preset",  "veryfast",
         "-crf",     "18",
         "-pix_fmt", "yuv420p",
         "-c:a",     "aac",
         "-shortest"});
}

QStringList commandOf(const BenchTimeline& timeline, const QStringList& encoder, const QString& output) {
    return QStringList{"-v", "error", "-n"} + timeline.referenceInputs +
           QStringList{"-filter_complex", timeline.referenceGraph, "-map", "[v]", "-map", "[a]"} + encoder +
           QStringList{output};
}

struct Side {
    std::vector<double> walls;
    std::vector<double> cpus;
};

// The SSIM of a file to the picture the command's graph draws, never encoded: the graph runs again
// and is compared frame by frame (paired by number) as it comes out, so no lossless file fills the disk.
double ssimToPicture(const BenchTimeline& timeline, const QString& file) {
    const QString input = QString::number(timeline.referenceInputs.count("-i"));
    const QString report =
        runFfmpeg(QStringList{"-v", "info"} + timeline.referenceInputs +
                  QStringList{"-i", file, "-filter_complex",
                              timeline.referenceGraph + ";[a]anullsink;[v]settb=1/30,setpts=N[drawn];[" +
                                  input + ":v]settb=1/30,setpts=N[file];[file][drawn]ssim",
                              "-f", "null", "-"});
    const QRegularExpressionMatch all = QRegularExpression("All:([0-9.]+)").match(report);
    return all.hasMatch() ? all.captured(1).toDouble() : -1;
}

void report(const BenchTimeline& timeline, const QString& exported, const QString& reference,
            const Side& kavro, const Side& hand, bool progressRises) {
    const QByteArray name8 = timeline.name.toUtf8();
    const char* const name = name8.constData();
    const auto row = [&](const char* side, const Side& costs, const QString& file) {
        std::printf(
            "%-8s %-7s wall %7.2f s  CPU %7.2f s  %6.2f MB  SSIM to lossless %.4f  sound - picture %+5.1f "
            "ms\n",
            name, side, median(costs.walls), median(costs.cpus), QFileInfo(file).size() / 1e6,
            ssimToPicture(timeline, file), soundMinusPictureMs(file));
    };
    row("kavro", kavro, exported);
    row("ffmpeg", hand, reference);
    std::printf("%-8s ratio   wall %.2f×  CPU %.2f×  SSIM kavro to ffmpeg %.4f  progress %s\n", name,
                median(kavro.walls) / median(hand.walls), median(kavro.cpus) / median(hand.cpus),
                ssim(exported, reference, kSettings.fps),
                progressRises ? "0 → 1, never falling" : "FALLS BACK");
    std::printf("%-8s each run: wall", name);
    for (std::size_t run = 0; run < kavro.walls.size(); ++run)
        std::printf(" %.2f×", kavro.walls[run] / hand.walls[run]);
    std::printf("  CPU");
    for (std::size_t run = 0; run < kavro.cpus.size(); ++run)
        std::printf(" %.2f×", kavro.cpus[run] / hand.cpus[run]);
    std::printf("\n");
    const std::vector<float> ours = kavro::testing::decodedSound(exported);
    const float referenceLargest = kavro::testing::largestStep(kavro::testing::decodedSound(reference));
    const std::vector<float> steps = seamSteps(ours, timeline.seamsMs);
    std::printf("%-8s seams  ", name);
    for (std::size_t i = 0; i < steps.size(); ++i)
        std::printf(" %.3f s: %.4f", double(timeline.seamsMs[i]) / 1000.0, steps[i]);
    std::printf("  (largest: %.4f; ffmpeg's largest neighbouring step %.4f)\n\n",
                steps.empty() ? 0.0 : *std::max_element(steps.begin(), steps.end()), referenceLargest);
    std::fflush(stdout);
}

// `runs` exports and as many hand-written runs, alternated.
void compare(const BenchTimeline& timeline, const QString& folder, const BenchMedia& media, int runs) {
    const QString stem = QDir(folder).absoluteFilePath(QString(timeline.name).replace('/', '-'));
    const QString exported = stem + "-kavro.mp4", reference = stem + "-ffmpeg.mp4";
    ExportJob job(QCoreApplication::applicationDirPath());
    Side kavro;
    Side hand;
    bool progressRises = true;
    for (int run = 0; run < runs; ++run) {
        QFile::remove(exported);
        QFile::remove(reference);
        std::vector<double> progress;
        const Cost ours = measure([&] {
            kavro::testing::await(job.exportTimeline(
                                      timeline.document, {{"a", media.a}, {"b", media.b}}, exported,
                                      [&](double value) { progress.push_back(value); }, kSettings),
                                  1'800'000);
        });
        progressRises = progressRises && std::is_sorted(progress.begin(), progress.end()) &&
                        !progress.empty() && progress.back() == 1.0;
        const Cost theirs = measure([&] { runFfmpeg(commandOf(timeline, kEncoder, reference)); });
        kavro.walls.push_back(ours.wallSeconds);
        kavro.cpus.push_back(ours.cpuSeconds);
        hand.walls.push_back(theirs.wallSeconds);
        hand.cpus.push_back(theirs.cpuSeconds);
    }
    report(timeline, exported, reference, kavro, hand, progressRises);
    QFile::remove(exported);
    QFile::remove(reference);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QTemporaryDir scratch;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : scratch.path();
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const int longRuns = argc > 3 ? std::max(1, std::atoi(argv[3])) : 1;
    QDir().mkpath(folder);
    for (const QString& name : QDir(folder).entryList({"*.mp4", "*.mkv"}))
        QFile::remove(QDir(folder).absoluteFilePath(name));
    const BenchMedia shortMedia{makeSource(folder, "a-source.mp4", "null", 300, 8),
                                makeSource(folder, "b-source.mp4", "hflip,vflip", 420, 8), folder};
    const BenchMedia longMedia{makeSource(folder, "a-long.mp4", "null", 300, 30),
                               makeSource(folder, "b-long.mp4", "hflip,vflip", 420, 30), folder};
    std::printf(
        "%d runs per side of the 10 s timelines, %d of the 60 s ones, alternated; %d cores; load average "
        "%s\n\n",
        runs, longRuns, QThread::idealThreadCount(), qPrintable(loadAverage()));
    compare(cutsOnly(shortMedia), folder, shortMedia, runs);
    compare(withEffects(shortMedia), folder, shortMedia, runs);
    compare(maskOpacityTitle(shortMedia), folder, shortMedia, runs);
    for (const int clips : {3, 12, 30}) compare(sixtySeconds(longMedia, clips), folder, longMedia, longRuns);
    std::printf("load average %s\n", qPrintable(loadAverage()));
    return 0;
}
