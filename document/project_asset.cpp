/*
 * Copies a media item whole and changes just the copy's folder.
 */
#include "document/project_asset.h"

namespace kavro {

ProjectAsset copyAssetWith(const ProjectAsset& asset, const std::string& folder) {
    ProjectAsset copy = asset;
    copy.folder = folder;
    return copy;
}

}  // namespace kavro
