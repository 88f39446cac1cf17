#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>

namespace kavro {

// The canvas is the export's frame: 1920 x 1080 units.
inline constexpr double kCanvasWidth = 1920.0;
inline constexpr double kCanvasHeight = 1080.0;
inline constexpr double kMinWheelZoom = 0.05;
inline constexpr double kMaxWheelZoom = 4.0;

struct MonitorViewportLayout {
    double scale = 1.0;
    // Centred in the available area; it may be larger and is then clipped (the monitor never pans).
    QRectF canvas;
};

// zoom 0 fits the canvas to the area.
MonitorViewportLayout layoutMonitorViewport(QSizeF available, double zoom);

// The zoom after one wheel step from the shown scale: smaller for a delta of 0 or more, larger for a
// negative one, within 0.05..4.
double zoomAfterWheel(double shownScale, int verticalDelta);

// "HH:MM:SS:FF" at a fixed 30 frames per second.
QString formatTimecode30(qint64 ms);

// Where "Fin du montage : dernière image" goes: the start of the last 30 fps frame.
qint64 lastFrameTarget(qint64 durationMs);

// The label of a monitor zoom: "Ajuster" for 0, else the rounded percentage ("115 %").
QString monitorZoomLabel(double zoom);

}  // namespace kavro
