/*
 * Borrows a panel from its owner and shows it in a sheet that covers the whole window. Opening
 * reparents the panel into the sheet and follows the window's size through an event filter. A
 * press outside the box or Escape leads to closeSheet, which hands the panel back before the sheet
 * deletes itself.
 */
#include "workspace/editor_screen/panel_sheet.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace kavro {
namespace {
constexpr int kCornerRadius = 20;
constexpr int kSheetPadding = 12;
}  // namespace

PanelSheet* PanelSheet::openOver(QWidget* window, QWidget* panel, GiveBack giveBack) {
    auto* sheet = new PanelSheet(window, panel, std::move(giveBack));
    sheet->show();
    sheet->raise();
    // Escape reaches keyPressEvent only through the keyboard focus.
    sheet->setFocus();
    return sheet;
}

PanelSheet::PanelSheet(QWidget* window, QWidget* panel, GiveBack giveBack)
    : QWidget(window), panel_(panel), giveBack_(std::move(giveBack)) {
    setObjectName("panelSheet");
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    panel_->setParent(this);
    // Reparenting hides a widget, so the panel has to be shown again.
    panel_->show();
    window->installEventFilter(this);
    place();
}

QRect PanelSheet::sheetRect() const {
    // A window 800 high gives a box of 600 starting at y 200.
    const int height = qRound(this->height() * 0.75);
    return QRect(0, this->height() - height, width(), height);
}

void PanelSheet::place() {
    // The sheet is sized first because sheetRect reads the sheet's own size.
    setGeometry(parentWidget()->rect());
    if (panel_)
        panel_->setGeometry(
            sheetRect().adjusted(kSheetPadding, kSheetPadding, -kSheetPadding, -kSheetPadding));
}

bool PanelSheet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) place();
    return QWidget::eventFilter(watched, event);
}

void PanelSheet::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = sheetRect();
    QPainterPath clip;
    // The path runs one corner radius past the bottom edge, so the lower rounded corners fall
    // outside the widget and only the top ones show.
    clip.addRoundedRect(box.adjusted(0, 0, 0, kCornerRadius), kCornerRadius, kCornerRadius);
    QColor tint(0x16, 0x1E, 0x2C);
    tint.setAlphaF(0.75);
    painter.fillPath(clip, tint);
}

void PanelSheet::mousePressEvent(QMouseEvent* event) {
    if (!sheetRect().contains(event->position().toPoint())) closeSheet();
}

void PanelSheet::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        closeSheet();
    else
        QWidget::keyPressEvent(event);
}

void PanelSheet::closeSheet() {
    // The callback has to reparent the panel, since close() deletes the sheet together with its
    // remaining children.
    if (panel_ && giveBack_) giveBack_(panel_);
    panel_ = nullptr;
    parentWidget()->removeEventFilter(this);
    emit closed();
    close();
}

}  // namespace kavro
