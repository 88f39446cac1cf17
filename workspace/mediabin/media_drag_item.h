#pragma once

#include <QMimeData>
#include <memory>
#include <optional>
#include <string>

#include "document/project_asset.h"

namespace kavro {

// What a media bin tile carries when dragged onto the timeline or a folder row: the timeline's drag
// item of the media item (its kind and id, 5000 ms for an image, its label, no grab offset).
std::unique_ptr<QMimeData> mediaDragMimeData(const ProjectAsset& item);
// The id of the media item a drag carries; none for a clip of the timeline, files, text or an id
// that could not be one.
std::optional<std::string> draggedMediaItemId(const QMimeData& data);

}  // namespace kavro
