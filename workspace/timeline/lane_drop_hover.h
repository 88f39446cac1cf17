#pragma once

#include <QPointF>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "workspace/timeline/timeline_drag_item.h"
#include "workspace/timeline/timeline_editor.h"
#include "workspace/timeline/timeline_lane_layout.h"

namespace kavro {

// What a drag over the lanes points at while it hovers, and its drop: a media item or a clip tile
// onto a lane at the time the drop rules give, onto a new-track zone, or a transition preset onto a
// tile's edge. Each drop is one edit through the editor's gate.
class LaneDropHover {
public:
    // `repaint` runs when what the lanes show of the hover changed.
    LaneDropHover(TimelineEditor& editor, const TimelineLaneLayout& layout, std::function<void()> repaint);

    void dragMoveAt(const TimelineDragItem& item, QPointF point);
    void dragLeave();
    void dropAt(const TimelineDragItem& item, QPointF point);
    void presetDragMoveAt(QPointF point);
    void presetDropAt(const std::string& kind, QPointF point);
    void presetLeave();

    // Whether the hovered place takes the drag or the preset.
    bool acceptsDrag() const { return dropMs_.has_value() || zoneAudio_.has_value(); }
    bool acceptsPreset() const { return presetClipId_.has_value(); }

    // The lane that takes the hovered item, and where; the zone that would take it (true: audio).
    const std::optional<std::string>& trackId() const { return trackId_; }
    const std::optional<std::int64_t>& dropMs() const { return dropMs_; }
    const std::optional<TimelineDragItem>& item() const { return item_; }
    const std::optional<bool>& zoneAudio() const { return zoneAudio_; }
    const std::optional<std::string>& presetClipId() const { return presetClipId_; }

private:
    void clear();
    std::int64_t laneDropTime(const std::string& trackId, const TimelineDragItem& item, double x) const;

    TimelineEditor& editor_;
    const TimelineLaneLayout& layout_;
    std::function<void()> repaint_;
    std::optional<std::string> trackId_;
    std::optional<std::int64_t> dropMs_;
    std::optional<TimelineDragItem> item_;
    std::optional<bool> zoneAudio_;
    std::optional<std::string> presetClipId_;
};

}  // namespace kavro
