/*
 * Turns the shared colours and font families into a palette, a font and a style sheet set on the
 * whole application. Widgets get the special button looks by carrying the dynamic property
 * mainButton or tab with the value true, which the sheet's selectors match.
 */
#include "platform/theme/app_theme.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QString>

#include "platform/theme/theme_colours.h"
#include "platform/theme/theme_fonts.h"

namespace kavro {
namespace {

QPalette darkPalette() {
    QPalette palette;
    // lighter(160) multiplies the colour's HSV value by 1.6, so the background's strongest
    // channel, blue at 23, rises to about 36.
    const QColor surface = kBackgroundColour.lighter(160);
    palette.setColor(QPalette::Window, kBackgroundColour);
    palette.setColor(QPalette::Base, surface);
    palette.setColor(QPalette::AlternateBase, kBackgroundColour.lighter(130));
    palette.setColor(QPalette::Button, surface);
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::PlaceholderText, QColor(255, 255, 255, 120));
    palette.setColor(QPalette::Highlight, kAccentColour);
    palette.setColor(QPalette::HighlightedText, kBackgroundColour);
    palette.setColor(QPalette::Link, kAccentColour);
    return palette;
}

QString styleSheet() {
    // %1 becomes the accent and %2 the background, both written as #rrggbb by name().
    return QStringLiteral(R"(
QLineEdit, QTextEdit, QPlainTextEdit { border: none; border-radius: 14px; padding: 8px 12px; background: #1C2739; }
QPushButton[mainButton="true"] { min-height: 54px; font-weight: bold; font-size: 15pt; border-radius: 14px;
                                 background: %1; color: %2; }
QPushButton[mainButton="true"]:disabled { background: #25344A; color: #7D8A9C; }
QPushButton[tab="true"] { padding: 4px 14px; border-radius: 8px; }
QPushButton[tab="true"]:checked { background: %1; color: %2; }
)")
        .arg(kAccentColour.name(), kBackgroundColour.name());
}

}  // namespace

void applyAppTheme(QApplication& application) {
    application.setPalette(darkPalette());
    // Starting from the current font keeps its size and weight; only the families change.
    QFont font = application.font();
    font.setFamilies(kTextFontFamilies);
    application.setFont(font);
    application.setStyleSheet(styleSheet());
}

}  // namespace kavro
