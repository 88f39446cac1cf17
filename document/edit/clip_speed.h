#pragma once

#include <string_view>

#include "document/timeline_document.h"

namespace kavro {

// Swaps the clip onto `item`, a render of its used span at `speed` (2.0 plays twice as fast): the
// clip plays the whole new item, its keyframes and fades are rescaled, and the later clips of its
// track move by the change of length. The item is appended to the media items.
//
//   before:  V1  [==== clip ====][ next ]
//   2.0:     V1  [= clip =][ next ]           (clip plays `item` whole; next moves earlier)
TimelineDocument retimeClipForSpeed(const TimelineDocument& document, std::string_view clipId,
                                    const ProjectAsset& item, double speed);

}  // namespace kavro
