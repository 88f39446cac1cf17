#pragma once

#include <QMimeData>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "document/project_asset.h"

namespace kavro {

// What a media bin tile carries when dragged onto the timeline or a folder row: the item's kind and
// id, the length a clip of it takes (5000 ms for an image), its label and a source offset of 0.
struct MediaDragItem {
    ClipKind kind = ClipKind::video;
    std::string assetId;
    std::int64_t lengthMs = 0;
    std::string label;
    std::int64_t sourceOffsetMs = 0;

    bool operator==(const MediaDragItem&) const = default;
};

// The MIME type the drag travels under, between widgets of this program only.
inline const QString kMediaDragMimeType = QStringLiteral("application/x-kavro-timeline-drag-item");

MediaDragItem mediaDragItemFor(const ProjectAsset& item);
std::unique_ptr<QMimeData> mediaDragMimeData(const MediaDragItem& item);
// None for a drag that carries no media item (a clip of the timeline, files, text).
std::optional<MediaDragItem> mediaDragItemOf(const QMimeData& data);

}  // namespace kavro
