#pragma once

#include <QSizeF>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "document/timeline_clip.h"
#include "workspace/editor/editor_tools.h"
#include "workspace/painters/monitor/monitor_layers.h"

namespace kavro {

// The values of a monitor drag in progress, by channel ("x", "y", "scale", "rotation"), in the
// order they were first touched.
class PendingTransform {
public:
    bool empty() const { return values_.empty(); }
    const std::vector<std::pair<std::string, double>>& values() const { return values_; }
    std::optional<double> find(const std::string& channel) const;
    void set(const std::string& channel, double value);
    void clear() { values_.clear(); }
    // The evaluated placement with the pending values in place of x, y, scale and rotation.
    ClipFrameState over(ClipFrameState placement) const;

private:
    std::vector<std::pair<std::string, double>> values_;
};

// One drag update of (dx, dy) logical pixels along the box's own axes on a frame of that size:
// move shifts the centre, scale grows with right and up moves (within 0.01..5), rotate turns 180°
// per frame width; other tools change nothing.
void applyLayerPanUpdate(PendingTransform& pending, StudioTool tool, const ClipFrameState& evaluated,
                         double dx, double dy, QSizeF frame);

// The clip with the drag's (or a field's) values written at the playhead: each value clamped to its channel's
// range, a plain field for a channel without keyframes, otherwise a "linear" keyframe at the
// playhead's source time (the clip's first or last instant when the playhead lies outside it).
// Throws FormatError when the animation refuses the keyframe.
TimelineClip clipWithLayerTransform(const TimelineClip& clip, qint64 playheadMs,
                                    const std::vector<std::pair<std::string, double>>& values);

}  // namespace kavro
