// The export job against one hand-written ffmpeg command with the same encoder settings, for a
// cuts-only timeline and an effects timeline (grade, dissolve, title, gap), side by side in one run:
// wall time and its ratio, CPU time (this process and its ffmpeg children), file size, and the SSIM
// of the export against the hand-written reference. Run by hand: export_bench [work folder].
#include <sys/resource.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "document/timeline_document.h"
#include "document/timeline_track.h"
#include "media/export/color_grade_matrix.h"
#include "media/export_job/export_job.h"
#include "media/export_job/montage_font.h"
#include "media/testing/generated_media.h"
#include "media/testing/qt_await.h"

namespace {

using namespace kavro;

const ExportSettings kSettings{1920, 1080, 30, true};
// The encoder settings of the export's sections and join, for the hand-written command.
const QStringList kLossless{"-c:v", "libx264",  "-preset", "ultrafast", "-qp",
                            "0",    "-pix_fmt", "yuv420p", "-an"};
const QStringList kEncoder{"-c:v", "libx264",  "-threads", "4",    "-preset",   "veryfast",  "-crf",
                           "20",   "-pix_fmt", "yuv420p",  "-c:a", "aac",       "-b:a",      "160k",
                           "-ar",  "48000",    "-ac",      "2",    "-movflags", "+faststart"};

struct Cost {
    double wallSeconds = 0;
    double cpuSeconds = 0;
    qint64 bytes = 0;
};

double cpuSecondsSoFar() {
    double total = 0;
    for (const int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage usage{};
        getrusage(who, &usage);
        total += usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
                 (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    }
    return total;
}

Cost measure(const QString& output, const std::function<void()>& run) {
    const double cpuBefore = cpuSecondsSoFar();
    QElapsedTimer clock;
    clock.start();
    run();
    return {clock.nsecsElapsed() / 1e9, cpuSecondsSoFar() - cpuBefore, QFileInfo(output).size()};
}

QString runFfmpeg(const QStringList& arguments) {
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", QStringList{"-nostdin", "-hide_banner"} + arguments);
    if (!ffmpeg.waitForFinished(-1) || ffmpeg.exitStatus() != QProcess::NormalExit ||
        ffmpeg.exitCode() != 0) {
        throw std::runtime_error("ffmpeg failed: " + ffmpeg.readAllStandardError().toStdString());
    }
    return QString::fromUtf8(ffmpeg.readAllStandardError());
}

// Frames are paired by their number, each input read at the export's rate: the export's timestamps
// are whole milliseconds (the section files' time base), and pairing by time would set a frame
// against its neighbour wherever 1/30 s rounds differently.
double ssim(const QString& first, const QString& second) {
    const QString rate = QString::number(kSettings.fps);
    const QString report = runFfmpeg(
        {"-r", rate, "-i", first, "-r", rate, "-i", second, "-lavfi", "[0:v][1:v]ssim", "-f", "null", "-"});
    const QRegularExpressionMatch all = QRegularExpression("All:([0-9.]+)").match(report);
    return all.hasMatch() ? all.captured(1).toDouble() : -1;
}

// Eight seconds of moving test picture at the export's size with a stereo tone; `flip` (a mirror
// filter or "null") and the tone's pitch tell the two apart. Drawn at half size and scaled up, so that
// its detail is closer to a camera's than the pattern's one-pixel edges. Only mirrored, never
// hue-turned: turned colours leave the RGB gamut, and the compositing's RGBA round trip would clip
// them, a loss camera footage does not have.
QString makeSource(const QString& folder, const QString& name, const QString& flip, int pitch) {
    return kavro::testing::makeMedia(
        folder, name,
        {"-f",       "lavfi",
         "-i",       "testsrc2=size=960x540:rate=30:duration=8",
         "-f",       "lavfi",
         "-i",       "sine=frequency=" + QString::number(pitch) + ":sample_rate=48000:duration=8",
         "-vf",      "scale=1920:1080:flags=bicubic," + flip,
         "-ac",      "2",
         "-c:v",     "libx264",
         "-preset",  "veryfast",
         "-crf",     "18",
         "-pix_fmt", "yuv420p",
         "-c:a",     "aac",
         "-shortest"});
}

TimelineClip placed(std::string id, std::string asset, std::int64_t fromMs, std::int64_t toMs,
                    std::int64_t atMs) {
    TimelineClip clip;
    clip.id = id;
    clip.assetId = std::move(asset);
    clip.label = std::move(id);
    clip.startMs = fromMs;
    clip.endMs = toMs;
    clip.atMs = atMs;
    return clip;
}

TimelineDocument documentOf(std::vector<TimelineClip> clips) {
    const std::vector<ProjectAsset> assets{{"a", "a", "", 8000, ClipKind::video},
                                           {"b", "b", "", 8000, ClipKind::video}};
    return buildTimelineDocument(std::move(clips), defaultTracks(), assets, {});
}

// One ffmpeg run of `graph` over the inputs a, b and a again, encoded with `encoder`.
QStringList singleCommand(const QString& graph, const QStringList& media, const QStringList& encoder,
                          const QString& output) {
    return QStringList{"-v",     "error",           "-n",  "-i",   media[0], "-i",   media[1], "-i",
                       media[0], "-filter_complex", graph, "-map", "[v]",    "-map", "[a]"} +
           encoder + QStringList{output};
}

// Ten seconds: 4 s of a, 4 s of b, 2 s of a.
TimelineDocument cutsOnly() {
    return documentOf({placed("c1", "a", 0, 4000, 0), placed("c2", "b", 1000, 5000, 4000),
                       placed("c3", "a", 5000, 7000, 8000)});
}

QString cutsOnlyGraph() {
    return "[0:v]trim=start=0:end=4,setpts=PTS-STARTPTS[v0];"
           "[0:a]atrim=start=0:end=4,asetpts=PTS-STARTPTS[a0];"
           "[1:v]trim=start=1:end=5,setpts=PTS-STARTPTS[v1];"
           "[1:a]atrim=start=1:end=5,asetpts=PTS-STARTPTS[a1];"
           "[2:v]trim=start=5:end=7,setpts=PTS-STARTPTS[v2];"
           "[2:a]atrim=start=5:end=7,asetpts=PTS-STARTPTS[a2];"
           "[v0][a0][v1][a1][v2][a2]concat=n=3:v=1:a=1[v][a]";
}

const ColorGrade kGrade{0.0, 0.0, 0.2, 0.6, 0.0, 0.0};

// Ten seconds: a graded 4 s of a dissolving over 0.5 s into 4 s of b, a title over the first part,
// a second of black, 1.5 s of a.
TimelineDocument withEffects() {
    TimelineClip first = placed("c1", "a", 0, 4000, 0);
    first.grade = kGrade;
    TimelineClip second = placed("c2", "b", 1000, 5000, 3500);
    second.transition = {"dissolve", 500};
    TimelineClip title;
    title.id = "t1";
    title.label = "t1";
    title.kind = ClipKind::text;
    title.text = "Bonjour";
    title.trackId = "v2";
    title.fontSize = 72;
    title.startMs = 0;
    title.endMs = 2000;
    title.atMs = 500;
    return documentOf({first, second, title, placed("c3", "a", 5000, 6500, 8500)});
}

// The grade as a skilled user would apply it: the same colour table, written beside the media.
QString gradeOf(const QString& folder) {
    const QString cube = QDir(folder).absoluteFilePath("grade.cube");
    QFile file(cube);
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray::fromStdString(gradeCube(kGrade))) < 0)
        throw std::runtime_error("cannot write the grade's table");
    return QString::fromStdString(gradeFilter(kGrade, "'" + cube.toStdString() + "'"));
}

QString withEffectsGraph(const QString& folder) {
    const QString picture = ",format=yuv420p,setsar=1";
    const QString grade = gradeOf(folder);
    const QString title = "drawtext=fontfile='" + montageFontPath() +
                          "':text=Bonjour:fontsize=72:fontcolor=white:x=(w-text_w)/2:y=(h-text_h)/2"
                          ":enable='gte(t,0.5)*lt(t,2.5)'";
    return "[0:v]trim=start=0:end=4,setpts=PTS-STARTPTS,format=rgba," + grade + picture + "[v0];" +
           "[1:v]trim=start=1:end=5,setpts=PTS-STARTPTS" + picture + "[v1];" +
           "[v0][v1]xfade=transition=fade:duration=0.5:offset=3.5[vx];" +
           "color=c=black:s=1920x1080:r=30:d=1" + picture + "[gap];" +
           "[2:v]trim=start=5:end=6.5,setpts=PTS-STARTPTS" + picture + "[v2];" +
           "[vx][gap][v2]concat=n=3:v=1:a=0," + title + "[v];" +
           "[0:a]atrim=start=0:end=4,asetpts=PTS-STARTPTS[a0];"
           "[1:a]atrim=start=1:end=5,asetpts=PTS-STARTPTS[a1];"
           "[a0][a1]acrossfade=d=0.5[ax];"
           "anullsrc=r=48000:cl=stereo,atrim=duration=1[ag];"
           "[2:a]atrim=start=5:end=6.5,asetpts=PTS-STARTPTS[a2];"
           "[ax][ag][a2]concat=n=3:v=0:a=1[a]";
}

// Kavro's export of `document` and the hand-written run of `graph` with the same encoder settings,
// each scored against the lossless run of `graph`, the picture both aim at.
void compare(const QString& name, const TimelineDocument& document, const QString& graph,
             const QString& folder, const QStringList& media, const QString& engineFolder) {
    const auto file = [&](const QString& suffix) { return QDir(folder).absoluteFilePath(name + suffix); };
    const QString exported = file("-kavro.mp4"), reference = file("-ffmpeg.mp4"),
                  picture = file("-lossless.mkv");
    ExportJob job(engineFolder);
    std::vector<double> progress;
    const Cost kavro = measure(exported, [&] {
        kavro::testing::await(job.exportTimeline(
                                  document, {{"a", media[0]}, {"b", media[1]}}, exported,
                                  [&](double value) { progress.push_back(value); }, kSettings),
                              600'000);
    });
    const Cost hand =
        measure(reference, [&] { runFfmpeg(singleCommand(graph, media, kEncoder, reference)); });
    runFfmpeg(singleCommand(graph, media, kLossless, picture));
    const bool rising = std::is_sorted(progress.begin(), progress.end());
    const QByteArray name8 = name.toUtf8();
    const char* const label = name8.constData();
    std::printf("%-8s  %-7s %8.2f s %8.2f s %10lld B  SSIM to lossless %.4f\n", label, "kavro",
                kavro.wallSeconds, kavro.cpuSeconds, static_cast<long long>(kavro.bytes),
                ssim(exported, picture));
    std::printf("%-8s  %-7s %8.2f s %8.2f s %10lld B  SSIM to lossless %.4f\n", label, "ffmpeg",
                hand.wallSeconds, hand.cpuSeconds, static_cast<long long>(hand.bytes),
                ssim(reference, picture));
    std::printf("%-8s  wall ratio %.2f×, CPU ratio %.2f×, SSIM kavro to ffmpeg %.4f\n", label,
                kavro.wallSeconds / hand.wallSeconds, kavro.cpuSeconds / hand.cpuSeconds,
                ssim(exported, reference));
    std::printf("%-8s  progress: %zu updates, %.3f → %.3f, %s\n\n", label, progress.size(),
                progress.empty() ? 0.0 : progress.front(), progress.empty() ? 0.0 : progress.back(),
                rising ? "never falling" : "falls back");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QTemporaryDir scratch;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : scratch.path();
    QDir().mkpath(folder);
    for (const QString& name : QDir(folder).entryList({"*.mp4", "*.mkv"}))
        QFile::remove(QDir(folder).absoluteFilePath(name));
    const QString a = makeSource(folder, "a-source.mp4", "null", 300);
    const QString b = makeSource(folder, "b-source.mp4", "hflip,vflip", 420);
    const QStringList media{a, b};
    const QString engineFolder = QCoreApplication::applicationDirPath();
    std::printf("timeline  run        wall      CPU        size\n");
    compare("cuts", cutsOnly(), cutsOnlyGraph(), folder, media, engineFolder);
    compare("effects", withEffects(), withEffectsGraph(folder), folder, media, engineFolder);
    return 0;
}
