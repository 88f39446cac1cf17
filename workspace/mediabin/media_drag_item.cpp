/*
 * Writes a media item into drag data as a timeline drag item and reads its id back, so tiles and
 * folder rows share one payload.
 */
#include "workspace/mediabin/media_drag_item.h"

#include "document/text_rules.h"
#include "workspace/timeline/timeline_drag_item.h"
#include "workspace/timeline/timeline_drag_mime.h"

namespace kavro {

std::unique_ptr<QMimeData> mediaDragMimeData(const ProjectAsset& item) {
    auto data = std::make_unique<QMimeData>();
    writeDragItem(*data, dragItemForAsset(item));
    return data;
}

std::optional<std::string> draggedMediaItemId(const QMimeData& data) {
    const auto dragged = dragItemFromMime(data);
    // Each test relies on the one before it.
    if (!dragged || !dragged->assetId || !isIdentifier(*dragged->assetId)) return std::nullopt;
    return dragged->assetId;
}

}  // namespace kavro
