// Frames per second of the monitor's composition: three 1080p clips whose players draw at preview
// resolution 0.5 (960 x 540 pictures), one of them graded, composed on the monitor's canvas.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "workspace/painters/monitor/monitor_composition_painter.h"

namespace {

using namespace kavro;

TimelineClip layer(const std::string& id, const std::string& track, double scale) {
    TimelineClip clip;
    clip.id = clip.label = id;
    clip.assetId = "m-" + id;
    clip.trackId = track;
    clip.atMs = 0;
    clip.endMs = 10000;
    clip.scale = scale;
    return clip;
}

QImage testPicture(QColor colour) {
    QImage picture(960, 540, QImage::Format_RGBX8888);
    QPainter painter(&picture);
    painter.fillRect(picture.rect(), colour);
    painter.fillRect(QRect(100, 100, 400, 200), Qt::white);
    return picture;
}

void BM_ComposeThreeLayersOneGraded(benchmark::State& state) {
    const QSize canvas(static_cast<int>(state.range(0)), static_cast<int>(state.range(0)) * 9 / 16);
    auto graded = layer("graded", "v1", 1.0);
    graded.grade.saturation = 0.4;
    const std::vector<TimelineTrack> tracks{{"v1", "V1", TrackKind::video},
                                            {"v2", "V2", TrackKind::video},
                                            {"v3", "V3", TrackKind::video},
                                            {"a1", "A1", TrackKind::audio}};
    const auto document =
        buildTimelineDocument({graded, layer("middle", "v2", 0.7), layer("top", "v3", 0.4)}, tracks);
    const std::map<std::string, QImage> pictures{{"graded", testPicture(Qt::darkCyan)},
                                                 {"middle", testPicture(Qt::darkMagenta)},
                                                 {"top", testPicture(Qt::darkYellow)}};
    MonitorCompositionPainter composition;
    composition.document = &document;
    composition.playheadMs = 5000;
    composition.pictures = [&](const TimelineClip& c) { return pictures.at(c.id); };
    QImage frame(canvas, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        frame.fill(Qt::black);
        QPainter painter(&frame);
        composition.paint(painter, QSizeF(canvas));
        benchmark::ClobberMemory();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// The canvas of a 960-wide monitor, and of a monitor at 100 %.
BENCHMARK(BM_ComposeThreeLayersOneGraded)->Arg(960)->Arg(1920)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
