/*
 * Finds the picture to draw for a clip, from a cached image file or from its player's current
 * frame.
 */
#include "workspace/monitor/preview_picture_source.h"

#include <QImageReader>

namespace kavro {

QImage PreviewPictureSource::pictureOf(const TimelineClip& clip) {
    const auto path = preview_.mediaPaths().find(QString::fromStdString(clip.assetId));
    if (clip.kind == ClipKind::image && path != preview_.mediaPaths().end()) {
        auto cached = images_.find(*path);
        // A failed read is cached too, as a null QImage, so it is not tried again on each repaint.
        if (cached == images_.end()) cached = images_.insert(*path, QImageReader(*path).read());
        return *cached;
    }
    const auto entry = players_.playerFor(clip.id);
    return entry && entry->hasVideoOutput() ? entry->player->currentFrame() : QImage();
}

}  // namespace kavro
