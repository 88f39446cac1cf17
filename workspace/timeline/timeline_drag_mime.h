#pragma once

#include <QMimeData>
#include <QString>
#include <optional>

#include "workspace/timeline/timeline_drag_item.h"

namespace kavro {

// Drags between widgets carry the item as JSON under this type; transition presets carry their kind.
inline const QString kTimelineDragItemMime = QStringLiteral("application/x-kavro-timeline-drag-item");
inline const QString kTransitionPresetMime = QStringLiteral("application/x-kavro-transition-preset");

void writeDragItem(QMimeData& data, const TimelineDragItem& item);
// None when the data holds no well-formed item.
std::optional<TimelineDragItem> dragItemFromMime(const QMimeData& data);

}  // namespace kavro
