/*
 * Draws one preset row and tells a click from a drag with a single piece of state, the position of
 * the left press. Moving far enough turns the press into a drag that carries the preset's kind,
 * while a release inside the row runs the callback. Whichever comes first clears the position, so
 * one press can't do both.
 */
#include "workspace/inspector/transition_preset_row.h"

#include <QApplication>
#include <QDrag>
#include <QLinearGradient>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include "platform/theme/theme_colours.h"
#include "workspace/inspector/inspector_style.h"
#include "workspace/timeline/timeline_drag_mime.h"

namespace kavro {
namespace {

constexpr QSize kSwatch(36, 25);
constexpr int kRowHeight = 33;

// Gradient stops from left to right; a kind with no case of its own gets the indigo to accent
// pair.
QList<QColor> swatchColours(const QString& kind) {
    if (kind == QLatin1String("dissolve")) return {kAccentColour, kSwatchPink};
    if (kind == QLatin1String("dip")) return {kAccentColour, Qt::black, kSwatchIndigo};
    return {kSwatchIndigo, kAccentColour};
}

}  // namespace

TransitionPresetRow::TransitionPresetRow(TransitionPreset preset, std::function<void()> onClick,
                                         QWidget* parent)
    : QWidget(parent), preset_(std::move(preset)), onClick_(std::move(onClick)) {
    setObjectName("preset-" + preset_.kind);
    setFixedHeight(kRowHeight);
    setCursor(Qt::OpenHandCursor);
    setToolTip(preset_.label);
}

void TransitionPresetRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(isEnabled() ? 1.0 : 0.45);
    painter.setPen(Qt::NoPen);
    painter.setBrush(whiteAt(14));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0, 1, 0, -1), 6, 6);
    const QRectF swatch(6, (height() - kSwatch.height()) / 2.0, kSwatch.width(), kSwatch.height());
    QLinearGradient fill(swatch.topLeft(), swatch.topRight());
    const QList<QColor> colours = swatchColours(preset_.kind);
    // Spreads the colours evenly over 0 to 1: three give 0, 0.5 and 1. Each list needs two colours
    // or more, since a single one would divide by zero.
    for (int i = 0; i < colours.size(); ++i) fill.setColorAt(i / (colours.size() - 1.0), colours[i]);
    painter.setBrush(fill);
    painter.drawRoundedRect(swatch, 4, 4);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(inspectorFont(12));
    // The swatch ends at x = 42, so the label runs from 52 to 30 px before the right edge, clear
    // of the handle that starts 24 px before it.
    painter.drawText(QRectF(swatch.right() + 10, 0, width() - swatch.right() - 40, height()),
                     Qt::AlignVCenter | Qt::AlignLeft, preset_.label);
    const QIcon handle = style()->standardIcon(QStyle::SP_ToolBarVerticalExtensionButton);
    handle.paint(&painter, QRect(width() - 24, (height() - 16) / 2, 16, 16));
}

void TransitionPresetRow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pressedAt_ = event->position().toPoint();
}

void TransitionPresetRow::mouseMoveEvent(QMouseEvent* event) {
    if (!pressedAt_ ||
        (event->position().toPoint() - *pressedAt_).manhattanLength() < QApplication::startDragDistance())
        return;
    // Cleared before the drag because exec() runs its own event loop; a release seen later then
    // finds no press and isn't a click.
    pressedAt_.reset();
    startDrag();
}

void TransitionPresetRow::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressedAt_ && rect().contains(event->position().toPoint());
    pressedAt_.reset();
    if (click && onClick_) onClick_();
}

void TransitionPresetRow::startDrag() {
    auto* data = new QMimeData;
    data->setData(kTransitionPresetMime, preset_.kind.toUtf8());
    auto* drag = new QDrag(this);
    // The drag owns the data from here on.
    drag->setMimeData(data);
    // The chip under the pointer: the preset's name.
    QPixmap chip(fontMetrics().horizontalAdvance(preset_.label) + 20, 24);
    chip.fill(Qt::transparent);
    QPainter painter(&chip);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kAccentColour);
    painter.drawRoundedRect(QRectF(chip.rect()), 12, 12);
    painter.setPen(Qt::black);
    painter.drawText(chip.rect(), Qt::AlignCenter, preset_.label);
    // The pixmap must not be copied while a painter is still active on it.
    painter.end();
    drag->setPixmap(chip);
    drag->exec(Qt::CopyAction);
}

}  // namespace kavro
