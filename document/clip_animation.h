#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "document/immutable_vector.h"
#include "document/keyframe.h"

namespace kavro {

// One keyframed channel: "x", "y", "scale", "rotation" or "opacity", its keyframes sorted by time.
struct AnimationChannel {
    std::string name;
    ImmutableVector<Keyframe> keyframes;

    bool operator==(const AnimationChannel&) const = default;
};

// A clip's channels in the order they were added. Only validateKeyframes builds one with channels,
// so every ClipAnimation holds valid, sorted channels.
class ClipAnimation {
public:
    ClipAnimation() = default;  // no channels

    const std::vector<AnimationChannel>& channels() const { return channels_.view(); }
    bool empty() const { return channels_.empty(); }
    // The keyframes of a channel, or nullptr when it has none.
    const ImmutableVector<Keyframe>* find(std::string_view channel) const;
    // A measurement of the channels, shared by every copy of this animation.
    template <class Measure>
    std::int64_t cachedMeasure(Measure measure) const {
        return channels_.cachedMeasure(measure);
    }

    bool operator==(const ClipAnimation&) const = default;

private:
    friend ClipAnimation validateKeyframes(std::vector<AnimationChannel> channels);
    explicit ClipAnimation(ImmutableVector<AnimationChannel> channels) : channels_(std::move(channels)) {}

    ImmutableVector<AnimationChannel> channels_;
};

struct AnimationChannelRange {
    std::string_view name;
    double lowest;
    double highest;
};

// The five channels in their canonical order, with the range of their values.
const std::vector<AnimationChannelRange>& animationChannelRanges();

// Checks every channel, sorts each by time and builds the animation; refuses with
// "Images clés invalides." or "Image clé hors limites.".
ClipAnimation validateKeyframes(std::vector<AnimationChannel> channels);

// The value of `channel` at source time t, or `base` when the channel has no keyframes.
double animatedValueAt(const ClipAnimation& animation, std::string_view channel, double t, double base);

// `keyframe` in `channel`, replacing the keyframe of that channel at the same time.
ClipAnimation setKeyframe(const ClipAnimation& animation, std::string_view channel, const Keyframe& keyframe);

// Without the keyframes of `channel` at `ms`; a channel left empty disappears.
ClipAnimation removeKeyframe(const ClipAnimation& animation, std::string_view channel, std::int64_t ms);

}  // namespace kavro
