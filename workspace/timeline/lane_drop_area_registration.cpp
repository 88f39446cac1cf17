/*
 * Publishes the rows of one lanes widget as drop areas, keyed by track id or by zone, and
 * withdraws them again. Registering first removes the keys of the previous layout, so the
 * remembered keys stand for what this object registered last. The closures hold copies of the
 * row's rectangle and answer from it until the next registration.
 */
#include "workspace/timeline/lane_drop_area_registration.h"

#include <QPointer>

namespace kavro {
namespace {

QString areaKey(const TimelineRow& row) {
    if (isTrackLane(row)) return QString::fromStdString(row.track->id);
    return row.kind == TimelineRowKind::newAudioZone ? QStringLiteral("new-true")
                                                     : QStringLiteral("new-false");
}

}  // namespace

void LaneDropAreaRegistration::clear() {
    // The zone keys are the same for each canvas, so the widget goes along to say whose area is
    // meant.
    for (const QString& key : keys_) areas_.removeArea(key, &lanes_);
    keys_.clear();
}

void LaneDropAreaRegistration::registerRows(const TimelineLaneLayout& layout) {
    clear();
    for (const TimelineRow& row : layout.rows().rows) {
        const bool zone = isNewTrackZone(row);
        if (!zone && !isTrackLane(row)) continue;
        const TileBox box = layout.rowBox(row);
        const QRectF rect(box.left, box.top, box.width, box.height);
        // The closure can outlive the widget; the guarded pointer then reads as null and the area
        // gives no position.
        QPointer<QWidget> lanes(&lanes_);
        TimelineDropArea area;
        area.localPositionOf = [lanes, rect](QPointF global) -> std::optional<QPointF> {
            if (!lanes || !lanes->isVisible()) return std::nullopt;
            const QPointF local = lanes->mapFromGlobal(global);
            // Only the part of the lanes that the scroll view shows takes drops.
            if (!lanes->visibleRegion().contains(local.toPoint())) return std::nullopt;
            // Relative to the row: with the row's top at 80, a local y of 95 becomes 15.
            return local - rect.topLeft();
        };
        area.size = [rect] { return rect.size(); };
        area.owner = &lanes_;
        area.pixelsPerSecond = layout.pps();
        if (!zone) area.trackId = row.track->id;
        area.audio = zone ? row.kind == TimelineRowKind::newAudioZone : row.track->kind == TrackKind::audio;
        area.newTrack = zone;
        const QString key = areaKey(row);
        areas_.registerArea(key, std::move(area));
        keys_.push_back(key);
    }
}

}  // namespace kavro
