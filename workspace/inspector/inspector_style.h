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
inline const QColor kErrorTextColour{0xFF, 0x6B, 0x6B};
inline const QColor kDividerColour{255, 255, 255, 40};
// The transition swatches beside the accent.
inline const QColor kSwatchPink{0xFF, 0x4F, 0xB8};
inline const QColor kSwatchIndigo{0x4B, 0x3C, 0xC9};

}  // namespace kavro
