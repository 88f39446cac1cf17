#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "document/clip_kind.h"
#include "document/edit/clip_placement.h"
#include "document/timeline_document.h"

namespace kavro {

// One place of the timeline that takes dropped files: a track lane or a new-track zone. The view
// that owns it answers where a window point falls inside it.
struct TimelineDropArea {
    // The point in the area's own coordinates, or nothing when the area is not on screen or the
    // point does not reach it (something else is on top).
    std::function<std::optional<QPointF>(QPointF globalPosition)> localPositionOf;
    std::function<QSizeF()> size;
    const void* owner = nullptr;
    double pixelsPerSecond = 0.0;
    std::optional<std::string> trackId;
    bool audio = false;
    bool newTrack = false;
};

// The drop areas of one editor by key, visited in the order their keys were first registered.
class TimelineDropAreas {
public:
    // Replaces the entry under that key, keeping its place.
    void registerArea(const QString& key, TimelineDropArea area);
    // Only when the entry under that key still belongs to `owner`.
    void removeArea(const QString& key, const void* owner);
    bool empty() const { return entries_.empty(); }

    // Where a file of that kind dropped at the window position lands: the first area of the wanted
    // kind (audio for audio, video for everything else) that the point reaches. A locked track
    // answers nothing at all.
    std::optional<MediaDropTarget> dropTargetAt(const TimelineDocument& document, QPointF globalPosition,
                                                ClipKind mediaKind) const;

private:
    std::vector<std::pair<QString, TimelineDropArea>> entries_;
};

}  // namespace kavro
