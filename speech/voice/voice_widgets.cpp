#include "speech/voice/voice_widgets.h"

#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>

namespace kavro {
namespace {

const QColor kWarningColour{0xF2, 0xB1, 0x3C};

}  // namespace

QLabel* plainLabel(const QString& text) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

QLabel* warningLabel(const QString& text) {
    QLabel* label = plainLabel(text);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kWarningColour);
    label->setPalette(palette);
    return label;
}

QWidget* leftAlignedRow(std::initializer_list<QWidget*> widgets) {
    auto* box = new QWidget;
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : widgets) layout->addWidget(widget);
    layout->addStretch(1);
    return box;
}

}  // namespace kavro
