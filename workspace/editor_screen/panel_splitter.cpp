/*
 * Turns left-button drags into a stream of steps along one axis; the receiver does the actual
 * resizing.
 */
#include "workspace/editor_screen/panel_splitter.h"

#include <QMouseEvent>

namespace kavro {

PanelSplitter::PanelSplitter(Qt::Orientation resizes, QWidget* parent) : QWidget(parent), resizes_(resizes) {
    setCursor(resizes == Qt::Horizontal ? Qt::SizeHorCursor : Qt::SizeVerCursor);
    setAttribute(Qt::WA_Hover);
}

double PanelSplitter::along(const QPointF& point) const {
    return resizes_ == Qt::Horizontal ? point.x() : point.y();
}

void PanelSplitter::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    dragging_ = true;
    // Global coordinates are used because the strip itself moves as the panels resize, which would
    // distort local ones.
    last_ = along(event->globalPosition());
}

void PanelSplitter::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) return;
    const double now = along(event->globalPosition());
    const double delta = now - last_;
    // Each step counts from the previous move: a press at 500 and moves to 508 and 505 report 8
    // and -3.
    last_ = now;
    if (delta != 0) emit dragged(delta);
}

void PanelSplitter::mouseReleaseEvent(QMouseEvent*) { dragging_ = false; }

}  // namespace kavro
