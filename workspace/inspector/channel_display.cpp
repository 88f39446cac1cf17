/*
 * Builds the table that turns stored animation values into the units the inspector shows, and
 * looks its entries up by channel name. The limits come from the document's own channel ranges,
 * scaled by the same factor as the values, so they are not written down a second time here.
 */
#include "workspace/inspector/channel_display.h"

#include <algorithm>
#include <stdexcept>

#include "document/clip_animation.h"

namespace kavro {
namespace {

// The channel must be named in animationChannelRanges(), because the entry found is read directly.
// A stored x of 0.5, for example, is shown as 960 px.
ChannelDisplay displayOf(std::string_view channel, const char* label, const char* unit, double factor) {
    const auto& ranges = animationChannelRanges();
    const auto range = std::find_if(ranges.begin(), ranges.end(),
                                    [channel](const AnimationChannelRange& r) { return r.name == channel; });
    return {channel, label, unit, factor, range->lowest * factor, range->highest * factor};
}

}  // namespace

QString ChannelDisplay::fieldLabel() const { return QString("%1 %2").arg(label, unit); }

const std::array<ChannelDisplay, 5>& channelDisplays() {
    // Built on the first call and kept, so the references handed out stay valid.
    static const std::array<ChannelDisplay, 5> displays{
        displayOf("x", "Position X", "px", 1920),  displayOf("y", "Position Y", "px", 1080),
        displayOf("scale", "Échelle", "%", 100),   displayOf("rotation", "Rotation °", "°", 1),
        displayOf("opacity", "Opacité", "%", 100),
    };
    return displays;
}

const ChannelDisplay& channelDisplayOf(std::string_view channel) {
    const auto& displays = channelDisplays();
    const auto found = std::find_if(displays.begin(), displays.end(),
                                    [channel](const ChannelDisplay& d) { return d.channel == channel; });
    if (found == displays.end()) throw std::out_of_range(std::string(channel));
    return *found;
}

}  // namespace kavro
