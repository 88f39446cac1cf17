#include "installer/installer_art.h"

#include <QFile>
#include <QFontDatabase>
#include <QStringList>
#include <algorithm>
#include <utility>

namespace {

QByteArray resource(const QString& name) {
    QFile file(QStringLiteral(":/installer/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QImage carriedImage(const QString& name) {
    return QImage::fromData(resource(name)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The family of the carried text face, once registered; empty when it could not be.
QString registerCarriedFonts() {
    QString family;
    for (const QString& name :
         {QStringLiteral("fonts/text-regular.otf"), QStringLiteral("fonts/text-bold.otf")}) {
        const int id = QFontDatabase::addApplicationFontFromData(resource(name));
        if (id >= 0 && family.isEmpty()) family = QFontDatabase::applicationFontFamilies(id).value(0);
    }
    return family;
}

}  // namespace

InstallerArt::InstallerArt(QImage logo, QImage screenshot, QString wordmarkText, QString family)
    : logo_(std::move(logo)),
      screenshot_(std::move(screenshot)),
      wordmark_(std::move(wordmarkText)),
      family_(std::move(family)) {}

InstallerArt InstallerArt::load() {
    return InstallerArt(
        carriedImage(QStringLiteral("logo.png")), carriedImage(QStringLiteral("interface.png")),
        QString::fromLatin1(resource(QStringLiteral("wordmark.path"))), registerCarriedFonts());
}

QFont InstallerArt::textFont(double pixelSize) const {
    QFont font = family_.isEmpty() ? QFont() : QFont(family_);
    font.setStyleHint(QFont::SansSerif);
    if (family_.isEmpty()) font.setFamilies({QStringLiteral("sans-serif")});
    font.setPixelSize(std::max(1, qRound(pixelSize)));
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    return font;
}

QFont InstallerArt::displayFont(double pixelSize) const {
    QFont font = textFont(pixelSize);
    font.setWeight(QFont::Bold);
    font.setCapitalization(QFont::AllUppercase);
    return font;
}

QFont InstallerArt::uiFont(double uiScale) const {
    QFont font = textFont(15 * uiScale);
    font.setWeight(QFont::Medium);
    return font;
}
