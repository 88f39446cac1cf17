#pragma once

#include <QWidget>
#include <cstdint>
#include <optional>
#include <string>

#include "document/timeline_clip.h"

namespace kavro {

class EditorController;

// A thin bar standing for the clip's source span under a keyframe row: a mark at the playhead and a
// diamond per keyframe of the channel. A tap or a drag on the bar seeks; dragging a diamond (when
// editable) previews its new place and moves the keyframe once, at the drag's end.
class KeyframeStrip : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBarHeight = 18;
    static constexpr int kSideMargin = 20;
    static constexpr int kDiamondSize = 14;

    KeyframeStrip(EditorController& editor, const TimelineClip& clip, std::string channel, bool editable,
                  QWidget* parent = nullptr);

    void refresh(const TimelineClip& clip, bool editable);
    // The inner width and where a source time's diamond has its left side.
    double innerWidth() const;
    double diamondLeft(std::int64_t sourceMs) const;
    const std::optional<std::int64_t>& dragTarget() const { return target_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::optional<std::int64_t> diamondAt(double x) const;
    double barX(double widgetX) const { return widgetX - kSideMargin; }

    EditorController& editor_;
    TimelineClip clip_;
    std::string channel_;
    bool editable_;
    std::optional<std::int64_t> origin_;
    std::optional<std::int64_t> target_;
};

}  // namespace kavro
