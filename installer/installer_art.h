#pragma once

#include <QFont>
#include <QImage>
#include <QString>

#include "platform/wordmark/wordmark_painter.h"

// What the installer carries to draw its screen: the logo, the picture of the editor, the vector
// wordmark and its fonts (a geometric sans for text; the display face is its bold in capitals).
class InstallerArt {
public:
    // Loads the carried images, wordmark and fonts. A font that cannot be registered leaves the
    // generic sans serif in its place; a missing image is not drawn.
    static InstallerArt load();

    const QImage& logo() const { return logo_; }
    const QImage& screenshot() const { return screenshot_; }
    const WordmarkPainter& wordmark() const { return wordmark_; }

    // Text at a pixel size, regular style.
    QFont textFont(double pixelSize) const;
    // Headlines and the maker's name: bold capitals.
    QFont displayFont(double pixelSize) const;
    // Buttons and the folder field: the text face at 15 px times the UI scale, weight 500.
    QFont uiFont(double uiScale) const;

private:
    InstallerArt(QImage logo, QImage screenshot, QString wordmarkText, QString family);

    QImage logo_;
    QImage screenshot_;
    WordmarkPainter wordmark_;
    QString family_;
};
