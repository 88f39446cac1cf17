#include "platform/theme/app_theme.h"

#include <QApplication>
#include <QFont>
#include <QPalette>

namespace kavro {
namespace {

QPalette darkPalette() {
    QPalette palette;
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

const char* kStyleSheet = R"(
QLineEdit, QTextEdit, QPlainTextEdit { border: none; border-radius: 14px; padding: 8px 12px; background: #1C2739; }
QPushButton[mainButton="true"] { min-height: 54px; font-weight: bold; font-size: 15pt; border-radius: 14px;
                                 background: #05D9ED; color: #0B0F17; }
QPushButton[tab="true"] { padding: 4px 14px; border-radius: 8px; }
QPushButton[tab="true"]:checked { background: #05D9ED; color: #0B0F17; }
)";

}  // namespace

void applyAppTheme(QApplication& application) {
    application.setPalette(darkPalette());
    QFont font = application.font();
    font.setFamilies({"CenturyGothic", "Segoe UI", "Arial"});
    application.setFont(font);
    application.setStyleSheet(kStyleSheet);
}

}  // namespace kavro
