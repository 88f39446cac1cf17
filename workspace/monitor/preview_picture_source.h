#pragma once

#include <QHash>
#include <QImage>
#include <QString>

#include "workspace/monitor/monitor_viewport.h"
#include "workspace/monitor/preview_controller.h"

namespace kavro {

// The pictures the monitor draws from the preview: an image clip's file (decoded once per path; a
// file that cannot be decoded gives none, drawn as a placeholder), else the last frame of the
// clip's player when it has a video output.
class PreviewPictureSource {
public:
    explicit PreviewPictureSource(const PreviewController& preview) : preview_(preview) {}

    QImage pictureOf(const TimelineClip& clip);

private:
    const PreviewController& preview_;
    QHash<QString, QImage> images_;
};

// Keeps the viewport on the preview's document and playhead, and redraws it on every new frame.
void showPreviewInMonitor(MonitorViewport& viewport, PreviewController& preview);

}  // namespace kavro
