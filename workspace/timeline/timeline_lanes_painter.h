#pragma once

#include <QPainter>
#include <QRectF>
#include <optional>
#include <string>
#include <utility>

#include "workspace/timeline/lane_drop_hover.h"
#include "workspace/timeline/tile_gesture.h"
#include "workspace/timeline/timeline_editor.h"
#include "workspace/timeline/timeline_lane_layout.h"

namespace kavro {

// The razor's line over a tile: the clip and the x in the tile's coordinates.
using RazorHover = std::pair<std::string, double>;

// Everything the lanes show at one paint.
struct TimelineLanesScene {
    const TimelineEditor& editor;
    const TimelineLaneLayout& layout;
    const LaneDropHover& dropHover;
    const TileGesture* gesture = nullptr;  // the running tile gesture, if any
    std::optional<RazorHover> razorHover;
    double playheadX = 0.0;
    double height = 0.0;
};

// Draws the lanes body: the new-track zones, each lane with its tiles, the selected gap and the
// drop preview, the linked audio lanes with their ghosts, and the playhead, within `visible`.
class TimelineLanesPainter {
public:
    TimelineLanesPainter(QPainter& painter, const TimelineLanesScene& scene)
        : painter_(painter), scene_(scene) {}

    void paint(const QRectF& visible);

private:
    void paintNewTrackZone(const TimelineRow& row);
    void paintTrackLane(const TimelineRow& row, const QRectF& visible);
    void paintLinkedLane(const TimelineRow& row, const QRectF& visible);
    void paintSelectedGap(const TimelineRow& row);
    void paintTile(const TimelineRow& row, const TimelineClip& clip, const QRectF& box, bool linked);
    ClipTileLook tileLook(const TimelineRow& row, const TimelineClip& clip, const QRectF& box,
                          bool linked) const;
    QRectF rowRect(const TimelineRow& row) const;

    QPainter& painter_;
    const TimelineLanesScene& scene_;
};

}  // namespace kavro
