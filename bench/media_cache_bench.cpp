// What the media bin costs to fill for 50 clips: one thumbnail and the waveform peaks of each, with
// an empty cache folder (every picture and peak list decoded by ffmpeg) and with the folder filled by
// an earlier session (every result read back from its file); beside one ffmpeg command that decodes
// the same pictures and sound into files. Needs ffmpeg on the search path.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include "bench/ffmpeg_peer.h"
#include "media/cache/media_cache.h"
#include "media/testing/generated_media.h"
#include "media/tools/media_tool.h"
#include "platform/testing/qt_await.h"

namespace {

using namespace kavro;

constexpr int kClips = 50;
constexpr std::int64_t kClipMs = 3000;

struct Clips {
    QTemporaryDir folder;
    std::vector<QString> paths;
};

const Clips& clips() {
    static Clips generated = [] {
        Clips made;
        for (int i = 0; i < kClips; ++i) {
            made.paths.push_back(testing::makeVideoWithSound(made.folder.path(), QString("clip%1.mp4").arg(i),
                                                             kClipMs / 1000.0));
        }
        return made;
    }();
    return generated;
}

// Asks for everything at once, as the bin does when it opens, and waits for all of it.
void fillBin(MediaCache& cache) {
    std::vector<QFuture<QString>> thumbnails;
    std::vector<QFuture<QList<double>>> peaks;
    for (const QString& path : clips().paths) {
        thumbnails.push_back(cache.thumbnailFileFor(path, kClipMs / 2, false));
        peaks.push_back(
            cache.waveformPeaksFor(path, ProjectAsset{"m", "clip", "", kClipMs, ClipKind::video}));
    }
    for (auto& thumbnail : thumbnails) testing::await(thumbnail);
    for (auto& peak : peaks) testing::await(peak);
}

void BM_ColdCache(benchmark::State& state) {
    clips();
    for (auto _ : state) {
        QTemporaryDir cacheRoot;
        MediaCache cache(QDir(cacheRoot.path()).filePath("kavro-media-v3"));
        fillBin(cache);
    }
    state.counters["clips"] = kClips;
}

void BM_WarmCache(benchmark::State& state) {
    QTemporaryDir cacheRoot;
    const QString folder = QDir(cacheRoot.path()).filePath("kavro-media-v3");
    {
        MediaCache earlierSession(folder);
        fillBin(earlierSession);
    }
    for (auto _ : state) {
        MediaCache cache(folder);
        fillBin(cache);
    }
    state.counters["clips"] = kClips;
}

// Every clip opened twice, once sought to the thumbnail's time, once for the whole sound, and the
// same picture and samples the cache asks for written to files.
QStringList oneCommandForEveryClip(const QDir& out) {
    QStringList arguments = ffmpegCommonArguments();
    for (const QString& path : clips().paths) {
        arguments << "-ss" << QString::number(kClipMs / 2 / 1000.0) << "-i" << path << "-i" << path;
    }
    for (int i = 0; i < kClips; ++i) {
        arguments << "-map" << QString("%1:v").arg(2 * i) << "-frames:v"
                  << "1"
                  << "-vf"
                  << "scale=320:-1"
                  << "-vcodec"
                  << "png" << out.filePath(QString("thumbnail%1.png").arg(i));
        arguments << "-map" << QString("%1:a").arg(2 * i + 1) << "-ar"
                  << "8000"
                  << "-ac"
                  << "2"
                  << "-f"
                  << "f32le" << out.filePath(QString("peaks%1.raw").arg(i));
    }
    return arguments;
}

void BM_OneFfmpegCommandPeer(benchmark::State& state) {
    clips();
    for (auto _ : state) {
        QTemporaryDir out;
        bench::runFfmpegSideBySide({oneCommandForEveryClip(QDir(out.path()))}, 1);
    }
    state.counters["clips"] = kClips;
}

BENCHMARK(BM_OneFfmpegCommandPeer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ColdCache)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_WarmCache)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    kavro::testing::ensureTestApplication<QCoreApplication>();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
