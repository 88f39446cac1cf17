/*
 * Builds the inspector's fonts and label styles; the labels come back without a parent, so the
 * caller must put them in a layout or widget that will own them.
 */
#include "workspace/inspector/inspector_style.h"

#include <QLabel>

#include "platform/theme/theme_fonts.h"

namespace kavro {

QFont inspectorFont(int pixelSize, bool bold) { return textFont(pixelSize, bold); }

QLabel* sectionHeading(const QString& text) {
    auto* label = new QLabel(text);
    label->setFont(inDisplayFace(inspectorFont(10)));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

QLabel* inspectorHint(const QString& text) {
    auto* label = new QLabel(text);
    label->setFont(inspectorFont(10));
    label->setWordWrap(true);
    // Changes a copy of the label's palette, so that only the text colour differs from the
    // inherited one.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kMutedTextColour);
    label->setPalette(palette);
    return label;
}

}  // namespace kavro
