#include "workspace/monitor/preview_picture_source.h"

#include <QImageReader>

namespace kavro {

QImage PreviewPictureSource::pictureOf(const TimelineClip& clip) {
    const auto path = preview_.mediaPaths().find(QString::fromStdString(clip.assetId));
    if (clip.kind == ClipKind::image && path != preview_.mediaPaths().end()) {
        auto cached = images_.find(*path);
        if (cached == images_.end()) cached = images_.insert(*path, QImageReader(*path).read());
        return *cached;
    }
    const auto entry = preview_.playerFor(clip.id);
    return entry && entry->hasVideoOutput() ? entry->player->currentFrame() : QImage();
}

void showPreviewInMonitor(MonitorViewport& viewport, PreviewController& preview) {
    const auto show = [&viewport, &preview] { viewport.showComposition(preview.document(), preview.position()); };
    QObject::connect(&preview, &PreviewController::changed, &viewport, show);
    QObject::connect(&preview, &PreviewController::positionChanged, &viewport, show);
    QObject::connect(&preview, &PreviewController::frameChanged, &viewport, qOverload<>(&QWidget::update));
    show();
}

}  // namespace kavro
