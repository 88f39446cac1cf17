/*
 * Works on the path's text alone, without touching the disk: "/a/../b" becomes "file:/b".
 */
#include "media/tools/media_input.h"

#include <QDir>

namespace kavro {

std::optional<QString> mediaInputArgument(const QString& path) {
    if (!path.startsWith(QLatin1Char('/')) || path.contains(QChar(u'\0'))) {
        return std::nullopt;
    }
    return QStringLiteral("file:") + QDir::cleanPath(path);
}

}  // namespace kavro
