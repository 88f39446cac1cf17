/*
 * Turns monitor drags into clip values. Each update adds its movement to the pending values, which
 * lie over the evaluated placement, and clipWithLayerTransform writes the collected values into a
 * copy of the clip.
 */
#include "workspace/monitor/layer_transform_drag.h"

#include <algorithm>

#include "document/edit/clip_keyframes.h"

namespace kavro {
std::optional<double> PendingTransform::find(const std::string& channel) const {
    const auto found =
        std::find_if(values_.begin(), values_.end(), [&](const auto& v) { return v.first == channel; });
    return found == values_.end() ? std::nullopt : std::optional<double>(found->second);
}

void PendingTransform::set(const std::string& channel, double value) {
    const auto found =
        std::find_if(values_.begin(), values_.end(), [&](const auto& v) { return v.first == channel; });
    if (found == values_.end()) {
        values_.emplace_back(channel, value);
    } else {
        found->second = value;
    }
}

// Channels without a pending value keep what the placement had.
ClipFrameState PendingTransform::over(ClipFrameState placement) const {
    placement.x = find("x").value_or(placement.x);
    placement.y = find("y").value_or(placement.y);
    placement.scale = find("scale").value_or(placement.scale);
    placement.rotation = find("rotation").value_or(placement.rotation);
    return placement;
}

void applyLayerPanUpdate(PendingTransform& pending, StudioTool tool, const ClipFrameState& evaluated,
                         double dx, double dy, QSizeF frame) {
    // Starts from the pending values, so successive small deltas add up instead of each restarting
    // from the evaluated placement.
    const ClipFrameState current = pending.over(evaluated);
    switch (tool) {
        case StudioTool::move:
            // Positions are fractions of the frame: 96 px on a width of 1920 adds 0.05.
            pending.set("x", current.x + dx / frame.width());
            pending.set("y", current.y + dy / frame.height());
            break;
        case StudioTool::scale:
            // On a width of 1000, 50 px right and 50 px up add 0.2.
            pending.set("scale", std::clamp(current.scale + (dx - dy) / frame.width() * 2.0, 0.01, 5.0));
            break;
        case StudioTool::rotate:
            // The angle is not wrapped or limited.
            pending.set("rotation", current.rotation + dx / frame.width() * 180.0);
            break;
        default:
            break;
    }
}

TimelineClip clipWithLayerTransform(const TimelineClip& clip, qint64 playheadMs,
                                    const std::vector<std::pair<std::string, double>>& values) {
    // Taken once from the original clip, so that all channels are written at the same time.
    const std::int64_t keyframeMs = keyframeTimeAt(clip, playheadMs);
    TimelineClip result = clip;
    for (const auto& [channel, value] : values)
        result = clipWithChannelValue(result, channel, keyframeMs, value);
    return result;
}

}  // namespace kavro
