#pragma once

#include <QColor>

class QApplication;

namespace kavro {

inline const QColor kAccentColour{0x05, 0xD9, 0xED};
inline const QColor kBackgroundColour{0x0B, 0x0F, 0x17};

// The application's dark theme: accent and background colours, the "CenturyGothic" family
// with its fallbacks, rounded filled input fields and tall bold main buttons.
void applyAppTheme(QApplication& application);

}  // namespace kavro
