#pragma once

#include <QString>
#include <QStringList>

namespace kavro {

// The one face of text clips, in the monitor, the PNG capture and the export: TeX Gyre Adventor, a
// free geometric sans serif (Debian's fonts-texgyre).
inline const QString kMontageFontFamily = QStringLiteral("TeX Gyre Adventor");
inline const QString kMontageFontFileName = QStringLiteral("texgyreadventor-regular.otf");

// Where the face's file may lie, in order: "fonts" beside the executable (a shipped copy), then the
// folders Debian installs it into.
QStringList montageFontCandidates();

// The first candidate that exists; empty when none does.
QString montageFontPath();

}  // namespace kavro
