/*
 * Judges the text alone, never the disk; an empty path already fails for lack of a slash.
 */
#include "platform/player/local_media_path.h"

#include <algorithm>

namespace kavro {

bool isOpenableLocalMediaPath(const QString& path) {
    if (!path.startsWith(QLatin1Char('/'))) return false;
    return std::none_of(path.begin(), path.end(),
                        [](QChar c) { return c.category() == QChar::Other_Control; });
}

}  // namespace kavro
