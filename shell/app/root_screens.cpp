/*
 * Builds the stand-by screens as centred, wrapped labels without a parent, so the caller has to
 * adopt them; object names tell the sign-in screen from a home, whose name includes the user id.
 */
#include "shell/app/root_screens.h"

#include <QLabel>

namespace kavro {

QWidget* noticeScreen(const QString& text) {
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

QWidget* PlaceholderScreens::signInScreen(RootAuthSource*) {
    QWidget* screen = noticeScreen("Connexion");
    screen->setObjectName("signInScreen");
    return screen;
}

QWidget* PlaceholderScreens::signedInHome(const QString& userId) {
    QWidget* screen = noticeScreen("Espaces de travail et projets");
    screen->setObjectName("home:" + userId);
    return screen;
}

}  // namespace kavro
