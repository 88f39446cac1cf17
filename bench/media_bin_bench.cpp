// How long the media bin takes to show the pictures of 50 clips: the panel is opened over a project
// of 50 imported videos and the clock runs until every tile shows its thumbnail. With an empty cache
// folder each picture is decoded by ffmpeg (half the cores at a time); with the folder of an earlier
// session each is read back from its file. Beside it, 15 ffmpeg side by side decode the same 50
// pictures. Needs ffmpeg on the search path; runs offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include "bench/ffmpeg_peer.h"
#include "media/cache/media_cache.h"
#include "media/cache/thumbnail_extractor.h"
#include "media/testing/generated_media.h"
#include "workspace/editor/tests/editor_test_rig.h"
#include "workspace/mediabin/media_bin_dialogs.h"
#include "workspace/mediabin/media_bin_panel.h"
#include "workspace/mediabin/media_bin_tile.h"
#include "workspace/mediabin/media_thumbnail_view.h"

namespace {

using namespace kavro;

constexpr int kClips = 50;

// Fifty copies of one 3-second clip: each path is a file of its own for the cache.
struct Project {
    QTemporaryDir folder;
    QStringList paths;
    std::unique_ptr<test::EditorRig> rig;
};

std::unique_ptr<Project> makeProject() {
    auto p = std::make_unique<Project>();
    const QDir folder(p->folder.path());
    const QString first = testing::makeVideoWithSound(folder.path(), "plan00.mp4", 3.0);
    test::DocumentParts parts;
    QStringList& paths = p->paths;
    for (int i = 0; i < kClips; ++i) {
        const QString name = QStringLiteral("plan%1.mp4").arg(i, 2, 10, QLatin1Char('0'));
        paths << folder.filePath(name);
        if (i > 0) QFile::copy(first, paths.back());
        parts.assets.push_back(
            ProjectAsset{"m" + std::to_string(i), name.toStdString(), "", 3000, ClipKind::video});
    }
    p->rig = std::make_unique<test::EditorRig>(parts.build());
    for (int i = 0; i < kClips; ++i) p->rig->session->setMediaPath(QStringLiteral("m%1").arg(i), paths[i]);
    p->rig->editor->updateEditorView(std::nullopt, ProjectView::mosaic);
    return p;
}

std::unique_ptr<Project>& projectHolder() {
    static std::unique_ptr<Project> held;
    return held;
}

Project& project() {
    if (!projectHolder()) projectHolder() = makeProject();
    return *projectHolder();
}

bool allShown(const MediaBinPanel& panel) {
    for (const auto& tile : panel.tiles()) {
        const auto* view = tile ? tile->findChild<MediaThumbnailView*>() : nullptr;
        if (!view || view->state() != MediaThumbnailView::State::shown) return false;
    }
    return true;
}

// Opens the panel and waits for every picture; false when they are not all there within a minute.
bool showBin(MediaCache& cache) {
    auto host = std::make_shared<DialogMediaBinHost>(nullptr, nullptr, nullptr);
    MediaBinPanel panel(*project().rig->editor, &cache, host);
    panel.resize(300, 640);
    panel.show();
    QDeadlineTimer deadline(60'000);
    while (!allShown(panel)) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    return panel.tiles().size() == kClips;
}

void BM_BinOfFiftyClipsColdCache(benchmark::State& state) {
    project();
    for (auto _ : state) {
        QTemporaryDir cacheRoot;
        MediaCache cache(QDir(cacheRoot.path()).filePath("kavro-media-v3"));
        if (!showBin(cache)) state.SkipWithError("the thumbnails did not all arrive");
    }
    state.counters["clips"] = kClips;
}

void BM_BinOfFiftyClipsWarmCache(benchmark::State& state) {
    QTemporaryDir cacheRoot;
    const QString folder = QDir(cacheRoot.path()).filePath("kavro-media-v3");
    {
        MediaCache earlierSession(folder);
        if (!showBin(earlierSession)) state.SkipWithError("the thumbnails did not all arrive");
    }
    for (auto _ : state) {
        MediaCache cache(folder);
        if (!showBin(cache)) state.SkipWithError("the thumbnails did not all arrive");
    }
    state.counters["clips"] = kClips;
}

// The same command the cache runs for each tile's picture, fifteen at a time.
void BM_FifteenFfmpegSideBySidePeer(benchmark::State& state) {
    std::vector<QStringList> commands;
    for (const QString& path : project().paths) commands.push_back(thumbnailArguments(path, 0, false, 320));
    for (auto _ : state) bench::runFfmpegSideBySide(commands, 15);
    state.counters["clips"] = kClips;
}

BENCHMARK(BM_FifteenFfmpegSideBySidePeer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_BinOfFiftyClipsColdCache)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_BinOfFiftyClipsWarmCache)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The editor and its session go before the application object.
    projectHolder().reset();
    return 0;
}
