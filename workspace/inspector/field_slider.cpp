/*
 * Draws and drives a horizontal slider whose integer steps stand for a range of real numbers.
 * setRealValue turns a number into a step and realValue turns it back, while stepAt and thumbX do
 * the same between steps and pixels. The mouse handlers replace QSlider's own, with the
 * slider-down flag as the only record of a drag. Painting reads that flag to show the halo.
 */
#include "workspace/inspector/field_slider.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

#include "workspace/inspector/inspector_style.h"

namespace kavro {
namespace {

constexpr double kThumbRadius = 5;
constexpr double kHaloRadius = 10;
constexpr double kGradientInset = 12;

}  // namespace

FieldSlider::FieldSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    setRange(0, kSteps);
    setMinimumHeight(static_cast<int>(2 * kHaloRadius));
}

// Leaves the current step alone, so the same thumb position now reads as another number; call
// setRealValue afterwards to place the thumb.
void FieldSlider::setRealRange(double minimum, double maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
}

void FieldSlider::setRealValue(double value) {
    // In a range of -1 to 1, the value 0.5 gives a share of 0.75 and so step 7500.
    const double share = (std::clamp(value, minimum_, maximum_) - minimum_) / (maximum_ - minimum_);
    // Signals are blocked so that showing a value is not taken for a change made by the user.
    const QSignalBlocker quiet(this);
    setValue(static_cast<int>(std::lround(share * kSteps)));
    update();
}

// The result is only as fine as the steps: a range of 2 moves by 0.0002 at a time.
double FieldSlider::realValue() const {
    return minimum_ + (maximum_ - minimum_) * static_cast<double>(value()) / kSteps;
}

void FieldSlider::setTrackGradient(QList<QColor> colours) {
    gradient_ = std::move(colours);
    update();
}

int FieldSlider::stepAt(double x) const {
    // The thumb's travel stops one halo radius short of each edge. At a width of 220 it is 200
    // pixels, so x = 60 gives 0.25 and step 2500. The floor of 1 keeps the divisor positive in a
    // very narrow widget.
    const double usable = std::max(1.0, width() - 2 * kHaloRadius);
    return static_cast<int>(std::lround(std::clamp((x - kHaloRadius) / usable, 0.0, 1.0) * kSteps));
}

// Uses the same inset as stepAt, so the thumb lands under the pointer and its halo is not cut off
// at the ends.
double FieldSlider::thumbX() const {
    return kHaloRadius + (width() - 2 * kHaloRadius) * static_cast<double>(value()) / kSteps;
}

void FieldSlider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double middle = height() / 2.0;
    const QColor accent = palette().color(QPalette::Highlight);
    painter.setPen(Qt::NoPen);
    // A gradient needs two colours, since the stops are spaced by size - 1; three colours fall at
    // 0, 0.5 and 1.
    if (gradient_.size() >= 2) {
        const QRectF bar(kGradientInset, middle - 1.5, width() - 2 * kGradientInset, 3);
        QLinearGradient fill(bar.topLeft(), bar.topRight());
        for (int i = 0; i < gradient_.size(); ++i)
            fill.setColorAt(i / (gradient_.size() - 1.0), gradient_[i]);
        painter.setBrush(fill);
        painter.drawRoundedRect(bar, 3, 3);
    } else {
        const double left = kHaloRadius;
        const double right = width() - kHaloRadius;
        painter.setBrush(kSliderTrackColour);
        painter.drawRect(QRectF(left, middle - 1, right - left, 2));
        // When disabled, the part left of the thumb takes the track's colour and so blends into
        // it.
        painter.setBrush(isEnabled() ? accent : kSliderTrackColour);
        painter.drawRect(QRectF(left, middle - 1, thumbX() - left, 2));
    }
    const QPointF thumb(thumbX(), middle);
    if (isSliderDown()) {
        QColor halo = accent;
        halo.setAlphaF(0.25);
        painter.setBrush(halo);
        painter.drawEllipse(thumb, kHaloRadius, kHaloRadius);
    }
    painter.setBrush(isEnabled() ? QColor(Qt::white) : kSliderTrackColour);
    painter.drawEllipse(thumb, kThumbRadius, kThumbRadius);
}

void FieldSlider::mousePressEvent(QMouseEvent* event) {
    if (!isEnabled() || event->button() != Qt::LeftButton) return event->ignore();
    // The slider goes down before it moves, so that the jump to the pressed point already counts
    // as part of the drag and emits sliderMoved.
    setSliderDown(true);
    setSliderPosition(stepAt(event->position().x()));
    event->accept();
}

void FieldSlider::mouseMoveEvent(QMouseEvent* event) {
    if (!isSliderDown()) return event->ignore();
    setSliderPosition(stepAt(event->position().x()));
    event->accept();
}

void FieldSlider::mouseReleaseEvent(QMouseEvent* event) {
    if (!isSliderDown()) return event->ignore();
    // The last position is applied while the slider is still down, so sliderReleased is emitted
    // after the final value is in place.
    setSliderPosition(stepAt(event->position().x()));
    setSliderDown(false);
    event->accept();
}

}  // namespace kavro
