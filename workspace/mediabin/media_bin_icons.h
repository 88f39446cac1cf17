#pragma once

#include <QIcon>

namespace kavro {

// The bin's 16-px icons, drawn rather than shipped.
enum class MediaBinIcon { parentFolder, newFolder, import, list, thumbnails, mosaic };

QIcon mediaBinIcon(MediaBinIcon icon);

}  // namespace kavro
