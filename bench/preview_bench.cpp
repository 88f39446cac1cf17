// Frames per second of the monitor's composition: three 1080p clips whose players draw at preview
// resolution 0.5 (960 x 540 pictures), one of them graded, composed on the monitor's canvas. Three ways
// to grade, side by side in one run: the exact double-precision formula at every paint (how the monitor
// graded before), the fixed-point filter at every paint (every paint shows a newly decoded frame), and
// the graded frame kept between paints (a paused monitor, or redraws between two frames). The
// "difference" counter is the largest channel difference, in levels, between the exact frame and this one.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

#include "workspace/painters/monitor/monitor_composition_painter.h"
#include "workspace/painters/monitor/tests/exact_color_matrix_filter.h"

namespace {

using namespace kavro;

enum class Grading { exactAtEveryPaint, fixedPointAtEveryPaint, keptBetweenPaints };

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
    QLinearGradient gradient(0, 0, 960, 540);
    gradient.setColorAt(0, colour);
    gradient.setColorAt(1, Qt::white);
    painter.fillRect(picture.rect(), gradient);
    painter.fillRect(QRect(100, 100, 400, 200), Qt::white);
    return picture;
}

int largestChannelDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            largest = std::max({largest, std::abs(qRed(p[x]) - qRed(q[x])),
                                std::abs(qGreen(p[x]) - qGreen(q[x])), std::abs(qBlue(p[x]) - qBlue(q[x]))});
        }
    }
    return largest;
}

// The graded clip at the bottom under two smaller ones.
TimelineDocument threeLayers(const ColorGrade& bottomGrade) {
    auto bottom = layer("graded", "v1", 1.0);
    bottom.grade = bottomGrade;
    const std::vector<TimelineTrack> tracks{{"v1", "V1", TrackKind::video},
                                            {"v2", "V2", TrackKind::video},
                                            {"v3", "V3", TrackKind::video},
                                            {"a1", "A1", TrackKind::audio}};
    return buildTimelineDocument({bottom, layer("middle", "v2", 0.7), layer("top", "v3", 0.4)}, tracks);
}

constexpr ColorGrade kGrade{.contrast = 0.3, .saturation = 0.4, .temperature = 0.5};

class ThreeLayers {
public:
    void paint(QImage& frame, Grading grading) {
        MonitorCompositionPainter composition;
        composition.playheadMs = 5000;
        composition.document = grading == Grading::exactAtEveryPaint ? &exactDocument_ : &gradedDocument_;
        if (grading == Grading::keptBetweenPaints) composition.gradedPictures = &kept_;
        composition.pictures = [&](const TimelineClip& c) {
            const QImage& picture = pictures_.at(c.id);
            return grading == Grading::exactAtEveryPaint && c.id == "graded"
                       ? testing::exactlyFilteredThroughColorMatrix(picture, colorGradeMatrix(kGrade))
                       : picture;
        };
        frame.fill(Qt::black);
        QPainter painter(&frame);
        composition.paint(painter, QSizeF(frame.size()));
    }

private:
    TimelineDocument gradedDocument_ = threeLayers(kGrade);
    // Graded by the picture source instead, as the monitor did at every paint.
    TimelineDocument exactDocument_ = threeLayers({});
    std::map<std::string, QImage> pictures_{{"graded", testPicture(Qt::darkCyan)},
                                            {"middle", testPicture(Qt::darkMagenta)},
                                            {"top", testPicture(Qt::darkYellow)}};
    GradedPictureCache kept_;
};

void BM_ComposeThreeLayersOneGraded(benchmark::State& state) {
    const QSize canvas(static_cast<int>(state.range(0)), static_cast<int>(state.range(0)) * 9 / 16);
    const auto grading = static_cast<Grading>(state.range(1));
    ThreeLayers layers;
    QImage exact(canvas, QImage::Format_ARGB32_Premultiplied);
    layers.paint(exact, Grading::exactAtEveryPaint);
    QImage frame(canvas, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        layers.paint(frame, grading);
        benchmark::ClobberMemory();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["difference"] = largestChannelDifference(exact, frame);
}
// The canvas of a 960-wide monitor, and of a monitor at 100 %; the three ways to grade.
BENCHMARK(BM_ComposeThreeLayersOneGraded)
    ->ArgNames({"width", "grading"})
    ->ArgsProduct({{960, 1920},
                   {static_cast<int>(Grading::exactAtEveryPaint),
                    static_cast<int>(Grading::fixedPointAtEveryPaint),
                    static_cast<int>(Grading::keptBetweenPaints)}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
