#pragma once

#include <cstdint>
#include <string>

#include "document/clip_kind.h"

namespace kavro {

// A media item of the project: what clips play. Never of kind text.
struct ProjectAsset {
    std::string id;
    std::string label;
    std::string folder;  // id of its media folder; empty for the root of the bin
    std::int64_t durationMs = 0;
    ClipKind kind = ClipKind::video;

    bool operator==(const ProjectAsset&) const = default;
};

// The same media item in another folder (empty for the root).
ProjectAsset copyAssetWith(const ProjectAsset& asset, const std::string& folder);

}  // namespace kavro
