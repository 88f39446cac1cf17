/*
 * Builds parentless labels and rows that the caller must place in a layout or delete; a warning
 * label is a plain label with one palette colour replaced.
 */
#include "speech/voice/voice_widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>

#include "platform/theme/theme_colours.h"

namespace kavro {

QLabel* plainLabel(const QString& text) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

QLabel* warningLabel(const QString& text) {
    QLabel* label = plainLabel(text);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kVoiceNoticeColour);
    label->setPalette(palette);
    return label;
}

QWidget* leftAlignedRow(std::initializer_list<QWidget*> widgets) {
    auto* box = new QWidget;
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    // The row becomes the parent of each widget, so deleting the row deletes them too.
    for (QWidget* widget : widgets) layout->addWidget(widget);
    // The stretch takes the spare width, which would otherwise be shared among the widgets.
    layout->addStretch(1);
    return box;
}

}  // namespace kavro
