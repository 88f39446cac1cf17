#pragma once

#include <QColor>

namespace kavro {

// The application's one accent colour (selections, highlights, main buttons, links) and its
// background; every widget and painter takes them from here.
inline const QColor kAccentColour{0x05, 0xD9, 0xED};
inline const QColor kBackgroundColour{0x0B, 0x0F, 0x17};
// Keyframe marks: the one under the playhead stands out in amber from the others.
inline const QColor kKeyframeColour{0, 211, 237};
inline const QColor kCurrentKeyframeColour{255, 196, 119};
// The plot area of a value curve and its grid.
inline const QColor kGraphAreaColour{0x10, 0x17, 0x22};
inline const QColor kGraphGridColour{0x2B, 0x38, 0x4A};

// The accent at an opacity from 0 (none) to 255 (opaque), for glows and translucent highlights.
inline QColor accentColour(int alpha) {
    QColor colour = kAccentColour;
    colour.setAlpha(alpha);
    return colour;
}

}  // namespace kavro
