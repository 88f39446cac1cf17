/*
 * Stacks one keyframe row per entry of channelDisplays() and passes clip changes on to them. Rows
 * are stored at the index of their channel's entry in that table, which is how row() finds them by
 * name.
 */
#include "workspace/inspector/clip_property_rows.h"

#include <QVBoxLayout>
#include <algorithm>

#include "workspace/inspector/channel_display.h"
#include "workspace/inspector/keyframe_property_row.h"

namespace kavro {

ClipPropertyRows::ClipPropertyRows(EditorController& editor, const TimelineClip& clip, bool editable,
                                   QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        rows_[i] = new KeyframePropertyRow(editor, channelDisplays()[i]);
        column->addWidget(rows_[i]);
    }
    // The rows are created without a clip and get their first values here.
    refresh(clip, editable);
}

void ClipPropertyRows::refresh(const TimelineClip& clip, bool editable) {
    for (KeyframePropertyRow* row : rows_) row->refresh(clip, editable);
}

KeyframePropertyRow& ClipPropertyRows::row(std::string_view channel) const {
    const auto& displays = channelDisplays();
    const auto found = std::find_if(displays.begin(), displays.end(),
                                    [channel](const ChannelDisplay& d) { return d.channel == channel; });
    // An unknown channel gives the index one past the last row, 5, for which at() throws
    // std::out_of_range.
    return *rows_.at(static_cast<std::size_t>(found - displays.begin()));
}

NumericPropertyField& ClipPropertyRows::field(std::string_view channel) const { return row(channel).field(); }

}  // namespace kavro
