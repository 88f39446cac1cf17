#pragma once

#include <QImage>
#include <QPainter>
#include <QSizeF>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "document/timeline_document.h"
#include "media/export_job/montage_font.h"
#include "workspace/painters/monitor/graded_picture_cache.h"
#include "workspace/painters/monitor/monitor_layers.h"

namespace kavro {

// The picture of a video or image clip (null when there is none, drawn as a placeholder).
using MonitorPictureSource = std::function<QImage(const TimelineClip&)>;

// One clip's box on the frame: its picture or text, graded through its colour matrix, masked (mask
// coordinates relative to the box), at its opacity, placed and turned by its state. A graded
// picture comes from `graded`, which grades it only when its frame or grade changed.
void paintMonitorClipLayer(QPainter& painter, QSizeF frame, const TimelineClip& clip,
                           const ClipFrameState& placement, const MonitorPictureSource& pictures,
                           GradedPictureCache& graded);

// The whole picture at the playhead: the visible clips bottom first, each in the state the export
// gives it at that time; a pending drag's state replaces the evaluated one of its clip. The background is
// left as it is (black on the monitor, transparent in a capture).
class MonitorCompositionPainter {
public:
    const TimelineDocument* document = nullptr;
    qint64 playheadMs = 0;
    MonitorPictureSource pictures;
    std::map<std::string, ClipFrameState> pendingPlacements;
    // A mask being dragged, drawn in place of the clip's own until the drag commits it.
    std::map<std::string, ClipMask> pendingMasks;
    // The graded frames kept between paints (the monitor's own); without one, every paint grades anew.
    GradedPictureCache* gradedPictures = nullptr;

    void paint(QPainter& painter, QSizeF size) const;
    // Pictures come from players that change on their own: always drawn afresh.
    bool shouldRepaint(const MonitorCompositionPainter&) const { return true; }
};

}  // namespace kavro
