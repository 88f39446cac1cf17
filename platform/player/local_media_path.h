#pragma once

#include <QString>

namespace kavro {

// Whether the text names a local file the player may open: an absolute path without control
// characters. URLs and protocol forms ("http://", "file://", "av://", "-") never start with "/", so
// a path that passes is read by the player as a plain file name and never as an option or a stream.
bool isOpenableLocalMediaPath(const QString& path);

}  // namespace kavro
