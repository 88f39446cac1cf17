#pragma once

#include <QApplication>
#include <QMouseEvent>

#include "workspace/inspector/field_slider.h"

namespace kavro::test {

// A left-button mouse event at `share` (0 .. 1) along a field slider's track, which runs 10 px in
// from each end.
inline void sendSliderMouse(FieldSlider& slider, QEvent::Type type, double share) {
    const QPointF at(10 + (slider.width() - 20) * share, slider.height() / 2.0);
    QMouseEvent event(type, at, slider.mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&slider, &event);
}

}  // namespace kavro::test
