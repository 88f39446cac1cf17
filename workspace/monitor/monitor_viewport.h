#pragma once

#include <QWidget>
#include <optional>
#include <string>

#include "document/timeline_document.h"
#include "platform/theme/theme_colours.h"
#include "workspace/editor/editor_controller.h"
#include "workspace/monitor/layer_transform_drag.h"
#include "workspace/monitor/mask_overlay_gestures.h"
#include "workspace/monitor/monitor_viewport_geometry.h"
#include "workspace/painters/monitor/monitor_composition_painter.h"

namespace kavro {

// The monitor's picture: the 1920 x 1080 canvas scaled to the widget or to the editor's zoom, the
// clips at the playhead, and the pointer gestures on the selected clip: move, scale and rotate with
// their tools, the mask tools' drawing, and the drags of the mask's vertices or of the whole mask
// with the select tool. Every drag previews locally and makes one edit when it ends.
class MonitorViewport : public QWidget {
    Q_OBJECT

public:
    // Shows the editor's preview and redraws on each change of the editor or the preview.
    MonitorViewport(EditorController& editor, MonitorPictureSource pictures, QWidget* parent = nullptr);

    MonitorViewportLayout layout() const;
    const MaskOverlayGestures& maskGestures() const { return maskGestures_; }
    // The hover text at a widget position: "Déplacer le point du masque" over a vertex handle of
    // the selected clip's mask, empty elsewhere.
    QString hoverTextAt(QPointF widgetPoint) const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    enum class Drag { none, layer, vertex, wholeMask, maskTool };

    QSizeF frameSize() const;
    QPointF framePoint(QPointF widgetPoint) const;
    ClipFrameState placementOf(const TimelineClip& clip) const;
    std::optional<TimelineClip> selectedLayer() const;
    bool maskToolActiveOn(const TimelineClip& clip) const;
    bool vertexOverlayShownOn(const TimelineClip& clip) const;
    bool startOnSelected(const TimelineClip& selected, QPointF framePoint);
    void startLayerDrag(const TimelineClip& clip, QPointF framePoint);
    QPointF boxDelta(QPointF framePoint) const;
    void finishLayerDrag();
    void finishMaskDrag();
    void paintSelection(QPainter& painter, const TimelineClip& clip) const;
    void paintVertexHandles(QPainter& painter, const ClipMask& mask, QSizeF box) const;

    const TimelineDocument& document() const { return editor_.preview().document(); }
    std::int64_t playheadMs() const { return editor_.preview().position(); }

    EditorController& editor_;
    MonitorPictureSource pictures_;
    GradedPictureCache gradedPictures_;
    MaskOverlayGestures maskGestures_;

    Drag drag_ = Drag::none;
    std::string dragClipId_;
    QPointF pressFramePoint_;
    QPointF lastFramePoint_;
    bool moved_ = false;
    ClipFrameState dragPlacement_;
    PendingTransform pendingTransform_;
    std::size_t dragVertex_ = 0;
    std::optional<ClipMask> pendingMask_;
};

}  // namespace kavro
