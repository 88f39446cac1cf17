#include "workspace/inspector/clip_property_rows.h"

#include <QVBoxLayout>
#include <algorithm>

#include "document/clip_animation.h"
#include "workspace/editor/editor_controller.h"
#include "workspace/inspector/numeric_property_field.h"
#include "workspace/monitor/layer_transform_drag.h"

namespace kavro {
namespace {

struct ChannelDisplay {
    std::string_view channel;
    const char* label;
    const char* unit;
    double factor;
};

constexpr std::array<ChannelDisplay, 5> kChannels{{
    {"x", "Position X", "px", 1920},
    {"y", "Position Y", "px", 1080},
    {"scale", "Échelle", "%", 100},
    {"rotation", "Rotation °", "°", 1},
    {"opacity", "Opacité", "%", 100},
}};

const AnimationChannelRange& rangeOf(std::string_view channel) {
    const auto& ranges = animationChannelRanges();
    return *std::find_if(ranges.begin(), ranges.end(),
                         [channel](const AnimationChannelRange& range) { return range.name == channel; });
}

// The source time under the playhead, held inside the clip.
double keyframeTimeAt(const TimelineClip& clip, std::int64_t playheadMs) {
    return static_cast<double>(clip.startMs +
                               std::clamp<std::int64_t>(playheadMs - clip.atMs, 0, clipLength(clip)));
}

}  // namespace

ClipPropertyRows::ClipPropertyRows(EditorController& editor, const TimelineClip& clip, bool editable,
                                   QWidget* parent)
    : QWidget(parent), editor_(editor) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (std::size_t i = 0; i < kChannels.size(); ++i) {
        const ChannelDisplay& display = kChannels[i];
        rows_[i] = {display.channel, new NumericPropertyField({})};
        column->addWidget(rows_[i].field);
    }
    refresh(clip, editable);
}

void ClipPropertyRows::refresh(const TimelineClip& clip, bool editable) {
    const std::int64_t playhead = editor_.preview().position();
    for (std::size_t i = 0; i < kChannels.size(); ++i) {
        const ChannelDisplay& display = kChannels[i];
        const AnimationChannelRange& range = rangeOf(display.channel);
        const std::string channel(display.channel);
        const double factor = display.factor;
        rows_[i].field->updateSettings({
            .label = QString("%1 %2").arg(display.label, display.unit),
            .value = clipPropertyValueAt(clip, channel, keyframeTimeAt(clip, playhead)) * factor,
            .minimum = range.lowest * factor,
            .maximum = range.highest * factor,
            .enabled = editable,
            .onChange =
                [this, channel, factor](double value) {
                    const std::optional<TimelineClip> selected = editor_.selectedClip();
                    if (!selected) return;
                    const std::int64_t at = editor_.preview().position();
                    editor_.applyEditCommand([clip = *selected, at, channel,
                                              value = value / factor](const TimelineDocument& current) {
                        return requireUnlockedClipTrack(current,
                                                        clipWithLayerTransform(clip, at, {{channel, value}}));
                    });
                },
        });
    }
}

NumericPropertyField& ClipPropertyRows::field(std::string_view channel) const {
    return *std::find_if(rows_.begin(), rows_.end(), [channel](const Row& row) {
                return row.channel == channel;
            })->field;
}

}  // namespace kavro
