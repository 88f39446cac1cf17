#pragma once

#include <QFont>
#include <QString>

#include "platform/theme/theme_colours.h"

class QLabel;

namespace kavro {

// The inspector's fonts and its labels' styles, in one place; its colours are the theme's.
QFont inspectorFont(int pixelSize, bool bold = false);
// Section headings ("COLORIMÉTRIE", "MASQUE"...).
QLabel* sectionHeading(const QString& text);
// Small muted hints under the controls.
QLabel* inspectorHint(const QString& text);

}  // namespace kavro
