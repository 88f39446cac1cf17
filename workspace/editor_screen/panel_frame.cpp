/*
 * Draws a titled, bordered box and holds one replaceable content widget in a nested body layout
 * that takes all the spare height.
 */
#include "workspace/editor_screen/panel_frame.h"

#include <QLabel>
#include <QVBoxLayout>

#include "platform/theme/theme_colours.h"

namespace kavro {

PanelFrame::PanelFrame(const QString& title, QWidget* parent) : QFrame(parent), title_(title) {
    setObjectName("panelFrame");
    setFrameShape(QFrame::StyledPanel);
    // The object name selector keeps the border and background off the widgets inside the frame.
    setStyleSheet(QString("#panelFrame { background: %1; border: 1px solid %2; border-radius: 6px; }")
                      .arg(kPanelColour.name(), kPanelBorderColour.name()));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->setSpacing(6);
    auto* heading = new QLabel(title, this);
    heading->setObjectName("panelTitle");
    heading->setStyleSheet(QString("color: %1; font-weight: bold;").arg(kPanelHeadingColour.name()));
    layout->addWidget(heading);
    body_ = new QVBoxLayout;
    body_->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(body_, 1);
}

void PanelFrame::setContent(QWidget* content) {
    // Deletion waits for the event loop, so the old content may itself have triggered the
    // replacement. Passing null just empties the body.
    if (content_) content_->deleteLater();
    content_ = content;
    if (content_) body_->addWidget(content_);
}

}  // namespace kavro
