#pragma once

#include <QHash>
#include <QImage>
#include <QString>

#include "workspace/editor/preview_controller.h"
#include "workspace/monitor/preview_player_pool.h"

namespace kavro {

// The pictures the monitor draws from the preview: an image clip's file (decoded once per path; a
// file that cannot be decoded gives none, drawn as a placeholder), else the last frame of the
// clip's player when it has a video output.
class PreviewPictureSource {
public:
    PreviewPictureSource(const PreviewController& preview, const PreviewPlayerPool& players)
        : preview_(preview), players_(players) {}

    QImage pictureOf(const TimelineClip& clip);

private:
    const PreviewController& preview_;
    const PreviewPlayerPool& players_;
    QHash<QString, QImage> images_;
};

}  // namespace kavro
