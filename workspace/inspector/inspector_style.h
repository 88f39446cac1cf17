#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;

namespace kavro {

// The inspector's fonts and colours, in one place.
QFont inspectorFont(int pixelSize, bool bold = false);
// Section headings ("COLORIMÉTRIE", "MASQUE"...).
QLabel* sectionHeading(const QString& text);
// Small muted hints under the controls.
QLabel* inspectorHint(const QString& text);

inline const QColor kSliderTrackColour{255, 255, 255, 60};
inline const QColor kMutedTextColour{255, 255, 255, 138};

}  // namespace kavro
