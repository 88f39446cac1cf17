#pragma once

#include <QPoint>
#include <QWidget>
#include <functional>
#include <optional>

#include "workspace/editor/transition_presets.h"

namespace kavro {

// One preset of the transitions tab: its colour swatch, label and drag handle. A click applies it;
// a drag carries its kind (the timeline's clip edges take it). Inert while editing is not allowed.
class TransitionPresetRow : public QWidget {
    Q_OBJECT
public:
    TransitionPresetRow(TransitionPreset preset, std::function<void()> onClick, QWidget* parent = nullptr);

    const TransitionPreset& preset() const { return preset_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void startDrag();

    TransitionPreset preset_;
    std::function<void()> onClick_;
    std::optional<QPoint> pressedAt_;
};

}  // namespace kavro
