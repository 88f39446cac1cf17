/*
 * Pure arithmetic behind the monitor: placing the canvas, stepping the zoom and turning
 * milliseconds into 30 fps frames, with no state kept between calls.
 */
#include "workspace/monitor/monitor_viewport_geometry.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace kavro {
namespace {

constexpr double kWheelStep = 1.15;
constexpr qint64 kMaxLastFrame = 6'480'000;

QString twoDigits(qint64 value) { return QString::number(value).rightJustified(2, QLatin1Char('0')); }

}  // namespace

// A zoom of exactly 0 takes the smaller of the two fits, so the whole canvas shows: an area of 960
// x 1080 gives scale 0.5 and a 960 x 540 canvas at (0, 270). A canvas larger than the area gets a
// negative corner.
MonitorViewportLayout layoutMonitorViewport(QSizeF available, double zoom) {
    const double fit = std::min(available.width() / kCanvasWidth, available.height() / kCanvasHeight);
    const double scale = zoom == 0.0 ? fit : zoom;
    const QSizeF canvas(kCanvasWidth * scale, kCanvasHeight * scale);
    const QPointF topLeft((available.width() - canvas.width()) / 2.0,
                          (available.height() - canvas.height()) / 2.0);
    return {scale, QRectF(topLeft, canvas)};
}

double zoomAfterWheel(double shownScale, int verticalDelta) {
    const double factor = verticalDelta >= 0 ? 1.0 / kWheelStep : kWheelStep;
    return std::clamp(shownScale * factor, kMinWheelZoom, kMaxWheelZoom);
}

QString formatTimecode30(qint64 ms) {
    const QStringList parts{twoDigits(ms / 3'600'000), twoDigits((ms / 60'000) % 60),
                            twoDigits((ms / 1000) % 60), twoDigits(((ms % 1000) * 30) / 1000)};
    return parts.join(QLatin1Char(':'));
}

// Rounds a partial frame up, then takes the last index: 1000 ms is 30 frames, index 29, so 966 ms.
// A duration of 0 gives 0.
qint64 lastFrameTarget(qint64 durationMs) {
    const auto frames = static_cast<qint64>(std::ceil(static_cast<double>(durationMs) * 30.0 / 1000.0));
    return std::clamp<qint64>(frames - 1, 0, kMaxLastFrame) * 1000 / 30;
}

QString monitorZoomLabel(double zoom) {
    if (zoom == 0.0) return QStringLiteral("Ajuster");
    return QString::number(std::lround(zoom * 100.0)) + QStringLiteral(" %");
}

}  // namespace kavro
