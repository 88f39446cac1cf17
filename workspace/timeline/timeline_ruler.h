#pragma once

#include <QWidget>

#include "workspace/timeline/timeline_editor.h"

namespace kavro {

// The fixed ruler row: "TEMPS" over the header column, then the time ruler aligned with the lanes
// and the playhead marker. A press or a horizontal drag on the ruler seeks, unless the editor is busy.
class TimelineRuler : public QWidget {
    Q_OBJECT

public:
    explicit TimelineRuler(TimelineEditor& editor, QWidget* parent = nullptr);

    void setScale(double pps, double scrollOffset);
    double scrollOffset() const { return scrollOffset_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void seekAt(double x);

    TimelineEditor& editor_;
    double pps_ = 100.0;
    double scrollOffset_ = 0.0;
};

}  // namespace kavro
