#pragma once

#include <QWidget>

namespace kavro {

// An 8-pixel strip that takes pointer drags over its whole area, with the left-right resize
// cursor (column splitter) or the up-down one (row splitter). Each move reports the step since
// the previous one.
class PanelSplitter : public QWidget {
    Q_OBJECT
public:
    explicit PanelSplitter(Qt::Orientation resizes, QWidget* parent = nullptr);

signals:
    void dragged(double delta);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    double along(const QPointF& point) const;

    Qt::Orientation resizes_;
    bool dragging_ = false;
    double last_ = 0;
};

}  // namespace kavro
