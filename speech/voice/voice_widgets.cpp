#include "speech/voice/voice_widgets.h"

#include <QColor>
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

}  // namespace kavro
