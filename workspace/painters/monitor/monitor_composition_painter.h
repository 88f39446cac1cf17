#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include <QImage>
#include <QPainter>
#include <QSizeF>
#include <QString>

#include "document/timeline_document.h"
#include "workspace/monitor/monitor_layers.h"
#include "workspace/painters/monitor/color_matrix_filter.h"

namespace kavro {

// The montage's text font; the monitor, the PNG capture and the export all draw with it.
inline const QString kMontageFontFamily = QStringLiteral("TeX Gyre Adventor");

// What the composition reads of the rest of the editor: a clip's placement at a timeline time, the
// colour matrix of a grade, and the picture of a video or image clip (null when there is none).
struct MonitorCompositionSources {
    std::function<MonitorClipPlacement(const TimelineDocument&, const TimelineClip&, double)> placementAt;
    std::function<ColorMatrix(const ColorGrade&)> gradeMatrix;
    std::function<QImage(const TimelineClip&)> pictureOf;
};

// One clip's box on the frame: its picture or text, graded, masked (mask coordinates relative to
// the box), at its opacity, placed and turned by its placement.
void paintMonitorClipLayer(QPainter& painter, QSizeF frame, const TimelineClip& clip,
                           const MonitorClipPlacement& placement, const MonitorCompositionSources& sources);

// The whole picture at the playhead: the visible clips bottom first; a pending drag's placement
// replaces the evaluated one of its clip. The background is left as it is (black on the monitor,
// transparent in a capture).
class MonitorCompositionPainter {
public:
    const TimelineDocument* document = nullptr;
    qint64 playheadMs = 0;
    const MonitorCompositionSources* sources = nullptr;
    std::map<std::string, MonitorClipPlacement> pendingPlacements;
    // A mask being dragged, drawn in place of the clip's own until the drag commits it.
    std::map<std::string, ClipMask> pendingMasks;

    void paint(QPainter& painter, QSizeF size) const;
    // Pictures come from players that change on their own: always drawn afresh.
    bool shouldRepaint(const MonitorCompositionPainter&) const { return true; }
};

}  // namespace kavro
