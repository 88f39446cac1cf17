/*
 * Picks the clips the monitor shows at the playhead, orders them, and holds the box geometry.
 * clipBoxContains sends a frame point through the inverse of clipBoxTransform, so hit testing
 * follows the same placement, rotation and scale as that transform.
 */
#include "workspace/painters/monitor/monitor_layers.h"

#include <algorithm>

namespace kavro {

std::vector<TimelineClip> monitorLayerClips(const TimelineDocument& document, qint64 playheadMs) {
    const auto& tracks = document.tracks();
    // A clip whose track is not in the list gets the place after the last track, so it sorts on
    // top; it also counts as not hidden below.
    const auto trackPlace = [&](const TimelineClip& clip) {
        return std::find_if(tracks.begin(), tracks.end(), matchesId(clip.trackId)) - tracks.begin();
    };
    std::vector<TimelineClip> layers;
    for (const TimelineClip& clip : document.clips()) {
        // The end is exclusive: a clip from 0 to 1000 shows at 999 but not at 1000, so clips that
        // meet do not overlap.
        if (clip.kind == ClipKind::audio || clip.atMs > playheadMs || playheadMs >= clipTimelineEnd(clip))
            continue;
        const TimelineTrack* track = findById(tracks, clip.trackId);
        if (track != nullptr && track->hidden) continue;
        layers.push_back(clip);
    }
    // Stable, so clips with the same track and start keep their document order.
    std::stable_sort(layers.begin(), layers.end(), [&](const TimelineClip& a, const TimelineClip& b) {
        const auto placeA = trackPlace(a);
        const auto placeB = trackPlace(b);
        return placeA != placeB ? placeA < placeB : a.atMs < b.atMs;
    });
    return layers;
}

QSizeF clipBoxSize(const ClipFrameState& placement, QSizeF frame) { return frame * placement.scale; }

QTransform clipBoxTransform(const ClipFrameState& placement, QSizeF frame) {
    const QSizeF box = clipBoxSize(placement, frame);
    QTransform transform;
    // QTransform applies the last call first: the box's centre moves to the origin, is turned
    // there, then goes to its place.
    transform.translate(placement.x * frame.width(), placement.y * frame.height());
    transform.rotate(placement.rotation);
    transform.translate(-box.width() / 2.0, -box.height() / 2.0);
    return transform;
}

bool clipBoxContains(const ClipFrameState& placement, QSizeF frame, QPointF framePoint) {
    const QPointF local = clipBoxTransform(placement, frame).inverted().map(framePoint);
    const QSizeF box = clipBoxSize(placement, frame);
    return local.x() >= 0 && local.y() >= 0 && local.x() <= box.width() && local.y() <= box.height();
}

}  // namespace kavro
