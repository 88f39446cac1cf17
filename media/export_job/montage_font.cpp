/*
 * Lists the places where the font file of text clips may lie and picks the first that holds a
 * file, looking afresh at each call.
 */
#include "media/export_job/montage_font.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace kavro {

QStringList montageFontCandidates() {
    QStringList candidates;
    // applicationDirPath() needs an application object; without one only the system folders are
    // listed.
    if (QCoreApplication::instance()) {
        candidates << QCoreApplication::applicationDirPath() + QStringLiteral("/fonts/") +
                          kMontageFontFileName;
    }
    candidates << QStringLiteral("/usr/share/texmf/fonts/opentype/public/tex-gyre/") + kMontageFontFileName
               << QStringLiteral("/usr/share/fonts/opentype/texgyre/") + kMontageFontFileName;
    return candidates;
}

QString montageFontPath() {
    for (const QString& candidate : montageFontCandidates()) {
        if (QFileInfo(candidate).isFile()) return candidate;
    }
    return {};
}

}  // namespace kavro
