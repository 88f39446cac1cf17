#pragma once

#include <QString>
#include <array>
#include <string_view>

namespace kavro {

// How the inspector shows an animation channel: its label, its unit and the factor from the stored
// value to the shown one (positions in pixels of a 1920 × 1080 frame, scale and opacity in percent).
struct ChannelDisplay {
    std::string_view channel;
    const char* label;
    const char* unit;
    double factor;
    double minimum;  // the channel's range, in shown units
    double maximum;

    // The numeric field's label: the row's label, a blank and the unit.
    QString fieldLabel() const;
};

// The five channels in the order of the rows.
const std::array<ChannelDisplay, 5>& channelDisplays();
const ChannelDisplay& channelDisplayOf(std::string_view channel);

}  // namespace kavro
