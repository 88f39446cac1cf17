#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace kavro {

// The family of every text the application draws, with its fallbacks where it is not installed.
inline const QStringList kTextFontFamilies{"CenturyGothic", "Segoe UI", "Arial"};
// The display face of titles and section headings.
inline const QString kDisplayFontFamily{"LemonMilk"};

// The text font at a size in pixels, as painters and widgets that set their own size use it.
inline QFont textFont(int pixelSize, bool bold = false) {
    QFont font;
    font.setFamilies(kTextFontFamilies);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// The same font in the display face, the text font standing in where that face is missing.
inline QFont inDisplayFace(QFont font) {
    font.setFamilies(QStringList{kDisplayFontFamily} + kTextFontFamilies);
    return font;
}

}  // namespace kavro
