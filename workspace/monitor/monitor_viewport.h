#pragma once

#include <optional>
#include <string>

#include <QWidget>

#include "document/timeline_document.h"
#include "workspace/monitor/layer_transform_drag.h"
#include "workspace/monitor/mask_overlay_gestures.h"
#include "workspace/monitor/monitor_editor.h"
#include "workspace/monitor/monitor_viewport_geometry.h"
#include "workspace/painters/monitor/monitor_composition_painter.h"

namespace kavro {

inline const QColor kMonitorAccent{0, 207, 231};

// The monitor's picture: the 1920 x 1080 canvas scaled to the widget or to the editor's zoom, the
// clips at the playhead, and the pointer gestures on the selected clip: move, scale and rotate with
// their tools, the mask tools' drawing, and the drags of the mask's vertices or of the whole mask
// with the select tool. Every drag previews locally and makes one edit when it ends.
class MonitorViewport : public QWidget {
    Q_OBJECT

public:
    MonitorViewport(MonitorEditor& editor, const MonitorCompositionSources& sources, QWidget* parent = nullptr);

    void showComposition(const TimelineDocument& document, qint64 playheadMs);
    MonitorViewportLayout layout() const;
    const MaskOverlayGestures& maskGestures() const { return maskGestures_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    enum class Drag { none, layer, vertex, wholeMask, maskTool };

    QSizeF frameSize() const;
    QPointF framePoint(QPointF widgetPoint) const;
    MonitorClipPlacement placementOf(const TimelineClip& clip) const;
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

    MonitorEditor& editor_;
    const MonitorCompositionSources& sources_;
    std::optional<TimelineDocument> document_;
    qint64 playheadMs_ = 0;
    MaskOverlayGestures maskGestures_;

    Drag drag_ = Drag::none;
    std::string dragClipId_;
    QPointF pressFramePoint_;
    QPointF lastFramePoint_;
    bool moved_ = false;
    MonitorClipPlacement dragPlacement_;
    PendingTransform pendingTransform_;
    std::size_t dragVertex_ = 0;
    std::optional<ClipMask> pendingMask_;
};

}  // namespace kavro
