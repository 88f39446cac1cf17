/*
 * Looks up, edits and samples a clip's keyframed channels. Both edits take the same path: copy the
 * channel's keyframes into a plain vector, change that vector, rebuild the channel list around it,
 * and pass the whole list through validateKeyframes, which returns a new animation or throws
 * FormatError. The animation passed in is not modified, so a refused edit leaves the caller with
 * what it had. Sampling relies on what validation establishes: strictly increasing times and one
 * of three ease names.
 */
#include "document/clip_animation.h"

#include <algorithm>
#include <cmath>

#include "document/format_error.h"
#include "document/time_limits.h"

namespace kavro {
namespace {

constexpr const char* kInvalidChannels = "Images clés invalides.";
constexpr const char* kKeyframeOutOfRange = "Image clé hors limites.";
constexpr std::size_t kMaxKeyframesPerChannel = 100;

// The pointer leads into the static table of animationChannelRanges, so it stays valid after the
// call. A null result means the name is not a known channel.
const AnimationChannelRange* rangeOf(std::string_view channel) {
    for (const auto& range : animationChannelRanges()) {
        if (range.name == channel) return &range;
    }
    return nullptr;
}

bool isKnownEase(const std::string& ease) { return ease == "linear" || ease == "smooth" || ease == "hold"; }

// Keyframes sorted by time: each in range, no two at the same time.
void checkKeyframes(const std::vector<Keyframe>& sorted, const AnimationChannelRange& range) {
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        const Keyframe& k = sorted[i];
        // Comparing a keyframe with its predecessor is enough to find equal times because the list
        // is sorted. Both ends of a range count: an opacity of 1.0 passes, 1.01 throws.
        const bool inRange = k.ms >= 0 && k.ms <= kMaxTimelineMs && std::isfinite(k.value) &&
                             k.value >= range.lowest && k.value <= range.highest && isKnownEase(k.ease) &&
                             (i == 0 || k.ms != sorted[i - 1].ms);
        if (!inRange) throw FormatError(kKeyframeOutOfRange);
    }
}

// An empty channel is refused, not dropped, so code that empties a channel has to leave it out of
// the list. 100 keyframes pass, 101 throw.
ImmutableVector<Keyframe> validChannel(const AnimationChannel& channel) {
    const AnimationChannelRange* range = rangeOf(channel.name);
    if (range == nullptr || channel.keyframes.empty() || channel.keyframes.size() > kMaxKeyframesPerChannel) {
        throw FormatError(kInvalidChannels);
    }
    // Equal times do not count as out of order, so duplicates reach checkKeyframes on both paths
    // below and are refused there.
    const auto earlier = [](const Keyframe& a, const Keyframe& b) { return a.ms < b.ms; };
    // Keyframes read from a document come in order already: then the list is shared, not copied.
    if (std::is_sorted(channel.keyframes.begin(), channel.keyframes.end(), earlier)) {
        checkKeyframes(channel.keyframes.view(), *range);
        return channel.keyframes;
    }
    std::vector<Keyframe> sorted = channel.keyframes.toVector();
    std::stable_sort(sorted.begin(), sorted.end(), earlier);
    checkKeyframes(sorted, *range);
    return sorted;
}

// Rebuilds the channel list with new keyframes for one channel. An existing channel keeps its
// position, a new one goes to the end, and an empty keyframe list removes the channel.
std::vector<AnimationChannel> channelsWith(const ClipAnimation& animation, std::string_view channel,
                                           std::vector<Keyframe> keyframes) {
    std::vector<AnimationChannel> channels;
    bool placed = false;
    for (const auto& existing : animation.channels()) {
        if (existing.name != channel) {
            channels.push_back(existing);
        } else if (!keyframes.empty()) {
            channels.push_back({existing.name, keyframes});
            placed = true;
        } else {
            placed = true;
        }
    }
    if (!placed && !keyframes.empty()) channels.push_back({std::string(channel), std::move(keyframes)});
    return channels;
}

std::vector<Keyframe> keyframesOf(const ClipAnimation& animation, std::string_view channel) {
    const auto* keyframes = animation.find(channel);
    return keyframes ? keyframes->toVector() : std::vector<Keyframe>{};
}

}  // namespace

// The result points into this animation's own storage, so don't keep it longer than the animation.
const ImmutableVector<Keyframe>* ClipAnimation::find(std::string_view channel) const {
    for (const auto& c : channels_) {
        if (c.name == channel) return &c.keyframes;
    }
    return nullptr;
}

const std::vector<AnimationChannelRange>& animationChannelRanges() {
    static const std::vector<AnimationChannelRange> ranges{
        {"x", -2.0, 3.0},      {"y", -2.0, 3.0}, {"scale", 0.01, 5.0}, {"rotation", -3600.0, 3600.0},
        {"opacity", 0.0, 1.0},
    };
    return ranges;
}

// Checks run in list order and the first broken rule throws. Names must be known and may not
// repeat, so `checked` never holds more than five channels and the linear search stays short.
ClipAnimation validateKeyframes(std::vector<AnimationChannel> channels) {
    std::vector<AnimationChannel> checked;
    checked.reserve(channels.size());
    for (const auto& channel : channels) {
        const bool repeated = std::any_of(checked.begin(), checked.end(),
                                          [&](const AnimationChannel& c) { return c.name == channel.name; });
        if (repeated) throw FormatError(kInvalidChannels);
        checked.push_back({channel.name, validChannel(channel)});
    }
    return ClipAnimation(std::move(checked));
}

double animatedValueAt(const ClipAnimation& animation, std::string_view channel, double t, double base) {
    const auto* keyframes = animation.find(channel);
    if (keyframes == nullptr || keyframes->empty()) return base;
    const auto& list = keyframes->view();
    if (t <= static_cast<double>(list.front().ms)) return list.front().value;
    // The strict comparison makes a time exactly on a keyframe belong to the segment starting
    // there, so a held value jumps right at the next keyframe. Searching from the second element
    // guarantees that `next - 1` exists.
    const auto next = std::find_if(list.begin() + 1, list.end(),
                                   [t](const Keyframe& k) { return static_cast<double>(k.ms) > t; });
    if (next == list.end()) return list.back().value;
    const Keyframe& previous = *(next - 1);
    // Never zero, because validation refuses two keyframes at the same time.
    const double span = static_cast<double>(next->ms - previous.ms);
    const double u = std::clamp((t - static_cast<double>(previous.ms)) / span, 0.0, 1.0);
    double weight = u;
    if (previous.ease == "hold") {
        weight = 0.0;
    } else if (previous.ease == "smooth") {
        weight = u * u * (3.0 - 2.0 * u);
    }
    return previous.value + (next->value - previous.value) * weight;
}

ClipAnimation setKeyframe(const ClipAnimation& animation, std::string_view channel,
                          const Keyframe& keyframe) {
    std::vector<Keyframe> keyframes = keyframesOf(animation, channel);
    // The old keyframe has to go first: two at the same time would be refused. The new one can
    // simply be appended, since validation sorts the list.
    std::erase_if(keyframes, isSameKeyframeTime(keyframe));
    keyframes.push_back(keyframe);
    return validateKeyframes(channelsWith(animation, channel, std::move(keyframes)));
}

// Removing the last keyframe drops the channel through channelsWith. A time or channel that
// matches nothing gives back an equal animation.
ClipAnimation removeKeyframe(const ClipAnimation& animation, std::string_view channel, std::int64_t ms) {
    std::vector<Keyframe> keyframes = keyframesOf(animation, channel);
    std::erase_if(keyframes, [ms](const Keyframe& k) { return k.ms == ms; });
    return validateKeyframes(channelsWith(animation, channel, std::move(keyframes)));
}

}  // namespace kavro
