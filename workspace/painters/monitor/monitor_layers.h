#pragma once

#include <QPointF>
#include <QSizeF>
#include <QTransform>
#include <vector>

#include "document/timeline_document.h"
#include "media/export/clip_frame_state.h"

namespace kavro {

// The clips the monitor draws at the playhead, bottom first: under the playhead, not audio, not on a
// hidden track; ordered by their track's place in the track list, then by atMs.
std::vector<TimelineClip> monitorLayerClips(const TimelineDocument& document, qint64 playheadMs);

// The box of a clip at that scale on a frame of that size.
QSizeF clipBoxSize(const ClipFrameState& placement, QSizeF frame);

// Maps the clip's box (0,0 .. box size) onto the frame: placed by its centre, turned about it. Its
// inverse maps frame points, such as the pointer, into the box's own (rotated) axes.
QTransform clipBoxTransform(const ClipFrameState& placement, QSizeF frame);

// Whether the frame point falls inside the clip's (rotated) box.
bool clipBoxContains(const ClipFrameState& placement, QSizeF frame, QPointF framePoint);

}  // namespace kavro
