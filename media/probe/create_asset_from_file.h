#pragma once

#include <QFuture>
#include <QString>
#include <cstdint>

#include "document/project_asset.h"

namespace kavro {

// Largest still image that may be imported: 64 MiB.
inline constexpr std::int64_t kMaxStillImageBytes = 67'108'864;

// A still image shows for as long as a clip may last: 60 hours.
inline constexpr std::int64_t kStillImageDurationMs = 216'000'000;

// The one way a file becomes a media item. A still image (by extension) must hold at most 64 MiB
// (FormatError "Image trop volumineuse (64 Mo maximum).") and decode (else a plain failure); it
// lasts 60 hours. Anything else is probed (probeMediaFile). The decode runs off the UI thread.
QFuture<ProjectAsset> createAssetFromFile(const QString& path, const QString& label);

}  // namespace kavro
