#include "installer/installer_button.h"

#include <QPainter>

#include "installer/installer_palette.h"

namespace palette = installer_palette;

InstallerButton::InstallerButton(const QString& label, Kind kind, QWidget* parent)
    : QAbstractButton(parent), kind_(kind) {
    setText(label);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
}

QColor InstallerButton::faceColor() const {
    if (!isEnabled()) return palette::kButtonDisabled;
    if (kind_ == Kind::Primary) return isDown() ? palette::kAccentPressed : palette::kAccent;
    return isDown() ? palette::kButtonPressed : palette::kButton;
}

QColor InstallerButton::labelColor() const {
    return isEnabled() && kind_ == Kind::Primary ? palette::kLabelOnAccent : palette::kLabel;
}

void InstallerButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF face = rect();
    painter.fillRect(face, palette::kBackground);
    const double radius = face.height() / 6;
    painter.setPen(Qt::NoPen);
    painter.setBrush(faceColor());
    painter.drawRoundedRect(face, radius, radius);
    painter.setFont(font());
    painter.setPen(labelColor());
    painter.drawText(face, Qt::AlignCenter | Qt::TextSingleLine, text());
    if (hasFocus()) {
        painter.setPen(QPen(labelColor(), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(face.adjusted(4.5, 4.5, -4.5, -4.5));
    }
}
