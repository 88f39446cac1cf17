// A 500-clip timeline: the layout and paint of the lanes into a 1920 x 400 image (what one frame of
// scrolling costs), against what the shown panel does for one playback tick of the playhead.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include "document_builders.h"
#include "fake_timeline_editor.h"
#include "workspace/timeline/timeline_geometry.h"
#include "workspace/timeline/timeline_lanes_canvas.h"
#include "workspace/timeline/timeline_panel.h"

namespace {

using namespace kavro;

// 500 clips over two video and two audio tracks, 2 s each with 0.5 s between them, with fades.
TimelineDocument fiveHundredClips() {
    test::DocumentParts parts;
    parts.assets = {test::asset("v-media", 3'600'000), test::asset("s-media", 3'600'000, ClipKind::audio)};
    const char* tracks[] = {"v1", "v2", "a1", "a2"};
    for (int i = 0; i < 500; ++i) {
        const int track = i % 4;
        const bool audio = track >= 2;
        TimelineClip clip = test::clip("c" + std::to_string(i), audio ? "s-media" : "v-media", (i / 4) * 2500,
                                       2000, tracks[track], audio ? ClipKind::audio : ClipKind::video);
        clip.fadeInMs = 300;
        clip.fadeOutMs = 300;
        parts.clips.push_back(clip);
    }
    return parts.build();
}

void BM_TimelineLayoutAndPaint(benchmark::State& state) {
    test::FakeTimelineEditor editor(fiveHundredClips());
    TimelineLanesCanvas canvas(editor);
    QImage frame(1920, 400, QImage::Format_ARGB32_Premultiplied);
    const TimelineMetrics metrics =
        timelineMetrics(1920 + kTimelineHeaderWidth, timelineDuration(editor.document()), 40.0);
    double offset = 0;
    for (auto _ : state) {
        canvas.relayout(metrics.pps, metrics.contentWidth);
        QPainter painter(&frame);
        canvas.render(&painter, QPoint(), QRegion(QRect(static_cast<int>(offset), 0, 1920, 400)));
        painter.end();
        offset = offset > metrics.contentWidth - 3840 ? 0 : offset + 37;  // scroll along the montage
        benchmark::DoNotOptimize(frame.bits());
    }
}
BENCHMARK(BM_TimelineLayoutAndPaint)->Unit(benchmark::kMillisecond);

// One 33 ms playback tick seen by the shown panel, its repaint included.
void BM_PanelPlaybackTick(benchmark::State& state) {
    test::FakeTimelineEditor editor(fiveHundredClips());
    TimelinePanel panel(editor);
    panel.resize(1920 + static_cast<int>(kTimelineHeaderWidth), 400);
    panel.show();
    QCoreApplication::processEvents();
    const std::int64_t duration = timelineDuration(editor.document());
    std::int64_t ms = 0;
    for (auto _ : state) {
        ms = ms + 33 > duration ? 0 : ms + 33;
        editor.setPlayhead(ms);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_PanelPlaybackTick)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
