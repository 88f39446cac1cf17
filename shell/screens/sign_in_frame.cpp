/*
 * Lays a given form on a centred card inside a scroll area, over a gradient the widget paints
 * itself. The constructor builds the nesting once: scroll area, column, card, form. After that,
 * resizing only adjusts the column's minimum height and the card's width, and painting only
 * redraws the background.
 */
#include "shell/screens/sign_in_frame.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/theme/theme_colours.h"

namespace kavro {
namespace {

// The equal stretches at both ends keep the icon and text together in the middle of the row.
QWidget* captionRow(QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    auto* icon = new QLabel(row);
    icon->setPixmap(row->style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
    layout->addWidget(icon);
    auto* caption = new QLabel("Votre compte Molvane habituel", row);
    caption->setObjectName("signInCaption");
    caption->setStyleSheet(textColourStyle(kCaptionTextColour));
    layout->addWidget(caption);
    layout->addStretch(1);
    return row;
}

}  // namespace

// Takes over the form: adding it to the card's layout makes the card its parent, so it is deleted
// with the frame.
SignInFrame::SignInFrame(QWidget* form, QWidget* parent) : QWidget(parent) {
    setObjectName("signInFrame");
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Without transparent backgrounds the scroll area and the column would cover the gradient
    // drawn in paintEvent.
    scroll->setStyleSheet("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    column_ = new QWidget;
    auto* columnLayout = new QVBoxLayout(column_);
    columnLayout->setContentsMargins(16, 28, 16, 28);
    columnLayout->addStretch(1);
    card_ = new QWidget(column_);
    card_->setObjectName("signInCard");
    card_->setAttribute(Qt::WA_StyledBackground);
    card_->setMaximumWidth(500);
    // The id selector keeps the border and background on the card alone; a bare rule would also
    // reach the widgets of the form inside it.
    card_->setStyleSheet(QString("#signInCard { background: %1; border: 1px solid %2; border-radius: 14px; }")
                             .arg(kSignInCardColour.name(), kSignInCardBorderColour.name()));
    auto* glow = new QGraphicsDropShadowEffect(card_);
    glow->setBlurRadius(60);
    glow->setOffset(0, 0);
    glow->setColor(accentColour(90));
    card_->setGraphicsEffect(glow);
    auto* cardLayout = new QVBoxLayout(card_);
    cardLayout->setContentsMargins(28, 28, 28, 28);
    cardLayout->addWidget(form);
    columnLayout->addWidget(card_, 0, Qt::AlignHCenter);
    columnLayout->addSpacing(12);
    columnLayout->addWidget(captionRow(column_));
    columnLayout->addStretch(1);
    scroll->setWidget(column_);
}

void SignInFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A window 800 high gives a column of at least 744; a taller form makes the column grow and
    // scroll. Below 56 the result is held at 0, since a negative size is not valid.
    column_->setMinimumHeight(std::max(0, height() - 56));
    // The card is 500 wide in a window of 1000 and 368 in one of 400, which leaves the column's 16
    // margin on each side.
    card_->setFixedWidth(std::min(500, std::max(0, width() - 32)));
}

// The gradient runs between the corners of the current rectangle, so it is rebuilt at each paint
// to follow the window's size.
void SignInFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0, kSignInGradientTopColour);
    gradient.setColorAt(0.5, kBackgroundColour);
    gradient.setColorAt(1, kSignInGradientBottomColour);
    painter.fillRect(rect(), gradient);
}

}  // namespace kavro
