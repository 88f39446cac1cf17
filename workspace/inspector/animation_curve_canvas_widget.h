#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "document/timeline_clip.h"

namespace kavro {

// The curves dialog's plot of one channel: a tap selects the point under the pointer, a
// double-click adds one, a drag moves a point with a local preview and reports it once, at its end,
// held between its neighbours. The gestures that change points exist only when editable.
class AnimationCurveCanvasWidget : public QWidget {
    Q_OBJECT
public:
    struct Reports {
        std::function<void(std::int64_t ms)> select;
        std::function<void(const Keyframe& point)> add;
        std::function<void(std::int64_t oldMs, const Keyframe& point)> move;
    };

    AnimationCurveCanvasWidget(Reports reports, QWidget* parent = nullptr);

    void show(const TimelineClip& clip, std::string channel, std::optional<std::int64_t> selectedMs,
              bool editable);
    // The point the drag would drop, before the neighbours hold it.
    std::optional<Keyframe> draggedTo() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    Reports reports_;
    std::optional<TimelineClip> clip_;
    std::string channel_;
    std::optional<std::int64_t> selectedMs_;
    bool editable_ = false;
    std::optional<Keyframe> dragged_;
    QPointF pressedAt_;
    QPointF offset_;
};

}  // namespace kavro
