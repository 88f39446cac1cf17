/*
 * Rebuilds each channel with its keyframes moved in time and has validateKeyframes check the
 * result.
 */
#include "document/edit/animation_shift.h"

#include <vector>

namespace kavro {

ClipAnimation shiftAnimation(const ClipAnimation& animation, std::int64_t offsetMs) {
    if (animation.empty()) return animation;
    std::vector<AnimationChannel> channels;
    for (const auto& channel : animation.channels()) {
        // A positive offset samples before 0, which yields the first keyframe's value when none
        // lies earlier.
        const double atZero = animatedValueAt(animation, channel.name, -static_cast<double>(offsetMs), 0.0);
        std::vector<Keyframe> keyframes{{0, atZero, "linear"}};
        for (const auto& keyframe : channel.keyframes) {
            const std::int64_t ms = keyframe.ms + offsetMs;
            // Time 0 already belongs to the opening keyframe; a second one there would be refused.
            if (ms >= 1) keyframes.push_back({ms, keyframe.value, keyframe.ease});
        }
        channels.push_back({channel.name, std::move(keyframes)});
    }
    return validateKeyframes(std::move(channels));
}

}  // namespace kavro
