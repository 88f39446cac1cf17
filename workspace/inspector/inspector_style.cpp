#include "workspace/inspector/inspector_style.h"

#include <QLabel>

namespace kavro {

QFont inspectorFont(int pixelSize, bool bold) {
    QFont font;
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QLabel* sectionHeading(const QString& text) {
    auto* label = new QLabel(text);
    QFont font = inspectorFont(10);
    font.setFamilies({"LemonMilk", font.family()});
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

QLabel* inspectorHint(const QString& text) {
    auto* label = new QLabel(text);
    label->setFont(inspectorFont(10));
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kMutedTextColour);
    label->setPalette(palette);
    return label;
}

}  // namespace kavro
