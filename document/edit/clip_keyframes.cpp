/*
 * Reads and edits keyframes of one clip in a document, converting between timeline time and the
 * clip's source time, in which keyframes are stored. The edits find the clip, build a changed
 * animation with setKeyframe or removeKeyframe, and hand the changed clip to
 * requireUnlockedClipTrack, which yields the new document. Values that break a keyframe rule are
 * refused by validateKeyframes on the way.
 */
#include "document/edit/clip_keyframes.h"

#include <algorithm>

#include "document/edit/edit_support.h"
#include "document/format_error.h"

namespace kavro {
namespace {

// A scale of 7 becomes 5. An unknown channel's value passes through unchanged.
double clampToChannel(std::string_view channel, double value) {
    for (const AnimationChannelRange& range : animationChannelRanges())
        if (range.name == channel) return std::clamp(value, range.lowest, range.highest);
    return value;
}

// Any name other than the four tested ends up as rotation, so callers must pass a known channel.
ClipChanges plainFieldChange(std::string_view channel, double value) {
    if (channel == "x") return {.x = value};
    if (channel == "y") return {.y = value};
    if (channel == "scale") return {.scale = value};
    if (channel == "opacity") return {.opacity = value};
    return {.rotation = value};
}

TimelineDocument withAnimation(const TimelineDocument& document, const TimelineClip& clip,
                               const ClipAnimation& animation) {
    return requireUnlockedClipTrack(document, copyClipWith(clip, {.animation = animation}));
}

}  // namespace

// Example: a clip with startMs 2000, atMs 10000 and length 3000 maps the playhead at 11000 to
// 3000. A playhead at 20000 is held at the clip's end, 5000, and one before the clip at 2000.
std::int64_t keyframeTimeAt(const TimelineClip& clip, std::int64_t timelineMs) {
    return clip.startMs + std::clamp<std::int64_t>(timelineMs - clip.atMs, 0, clipLength(clip));
}

// Undoes keyframeTimeAt within the clip, but does not clamp: a source time outside the clip's
// window gives a timeline time outside the clip.
std::int64_t timelineTimeOfSource(const TimelineClip& clip, std::int64_t sourceMs) {
    return clip.atMs + sourceMs - clip.startMs;
}

std::optional<Keyframe> keyframeOf(const TimelineClip& clip, std::string_view channel,
                                   std::int64_t sourceMs) {
    const ImmutableVector<Keyframe>* keyframes = clip.animation.find(channel);
    if (!keyframes) return std::nullopt;
    const auto found = std::find_if(keyframes->begin(), keyframes->end(),
                                    [sourceMs](const Keyframe& keyframe) { return keyframe.ms == sourceMs; });
    if (found == keyframes->end()) return std::nullopt;
    return *found;
}

// Relies on the keyframes being sorted. With keyframes at 0, 400 and 1000 and sourceMs 400,
// forward returns the first later one, 1000. Backward keeps overwriting `nearest` and ends with 0.
// The keyframe at sourceMs itself is never the answer.
std::optional<std::int64_t> neighbourKeyframeMs(const TimelineClip& clip, std::string_view channel,
                                                std::int64_t sourceMs, bool forward) {
    const ImmutableVector<Keyframe>* keyframes = clip.animation.find(channel);
    if (!keyframes) return std::nullopt;
    std::optional<std::int64_t> nearest;
    for (const Keyframe& keyframe : *keyframes) {
        if (forward && keyframe.ms > sourceMs) return keyframe.ms;
        if (!forward && keyframe.ms < sourceMs) nearest = keyframe.ms;
    }
    return nearest;
}

TimelineClip clipWithChannelValue(const TimelineClip& clip, const std::string& channel, std::int64_t sourceMs,
                                  double value) {
    // Clamping first means a value dragged too far stops at the limit instead of being refused as
    // out of range.
    const double held = clampToChannel(channel, value);
    // A channel without keyframes stays that way: the plain field changes and no keyframe is
    // created.
    if (clip.animation.find(channel) == nullptr) return copyClipWith(clip, plainFieldChange(channel, held));
    return copyClipWith(
        clip, {.animation = setKeyframe(clip.animation, channel, Keyframe{sourceMs, held, "linear"})});
}

TimelineDocument toggleKeyframe(const TimelineDocument& document, std::string_view clipId,
                                const std::string& channel, std::int64_t playheadMs) {
    const TimelineClip& clip = clipById(document, clipId);
    const std::int64_t kt = keyframeTimeAt(clip, playheadMs);
    if (keyframeOf(clip, channel, kt))
        return withAnimation(document, clip, removeKeyframe(clip.animation, channel, kt));
    // The new keyframe records the value the channel already has at that time, so adding it does
    // not change the value there.
    const Keyframe frozen{kt, clipPropertyValueAt(clip, channel, static_cast<double>(kt)), "linear"};
    return withAnimation(document, clip, setKeyframe(clip.animation, channel, frozen));
}

TimelineDocument setChannelValue(const TimelineDocument& document, std::string_view clipId,
                                 const std::string& channel, std::int64_t playheadMs, double value) {
    const TimelineClip& clip = clipById(document, clipId);
    return requireUnlockedClipTrack(
        document, clipWithChannelValue(clip, channel, keyframeTimeAt(clip, playheadMs), value));
}

// Rewrites the keyframe with its own time and value and the new ease. An ease name that is not
// known throws; a missing keyframe leaves the document as it was.
TimelineDocument setKeyframeEase(const TimelineDocument& document, std::string_view clipId,
                                 const std::string& channel, std::int64_t sourceMs, const std::string& ease) {
    const TimelineClip& clip = clipById(document, clipId);
    const std::optional<Keyframe> current = keyframeOf(clip, channel, sourceMs);
    if (!current) return document;
    return withAnimation(document, clip,
                         setKeyframe(clip.animation, channel, {sourceMs, current->value, ease}));
}

TimelineDocument moveKeyframe(const TimelineDocument& document, std::string_view clipId,
                              const std::string& channel, std::int64_t fromMs, std::int64_t toMs) {
    const TimelineClip& clip = clipById(document, clipId);
    const std::optional<Keyframe> moving = keyframeOf(clip, channel, fromMs);
    // Equal times must return here, or the keyframe would be found at its own destination and
    // reported as taken.
    if (!moving || fromMs == toMs) return document;
    // setKeyframe would silently replace a keyframe at the destination, so the clash has to be
    // caught first.
    if (keyframeOf(clip, channel, toMs)) throw FormatError(kKeyframeTimeTaken);
    return replaceKeyframe(document, clipId, channel, fromMs, {toMs, moving->value, moving->ease});
}

// Unlike setChannelValue, this does not clamp: an out-of-range value throws.
TimelineDocument putKeyframe(const TimelineDocument& document, std::string_view clipId,
                             const std::string& channel, const Keyframe& point) {
    const TimelineClip& clip = clipById(document, clipId);
    return withAnimation(document, clip, setKeyframe(clip.animation, channel, point));
}

TimelineDocument deleteKeyframe(const TimelineDocument& document, std::string_view clipId,
                                const std::string& channel, std::int64_t ms) {
    const TimelineClip& clip = clipById(document, clipId);
    return withAnimation(document, clip, removeKeyframe(clip.animation, channel, ms));
}

// The old keyframe is removed before the new one is set, so the point can change time without
// leaving a copy behind. A keyframe already at `point.ms` is replaced. If the channel had just the
// one keyframe, it disappears for a moment and comes back at the end of the channel order.
TimelineDocument replaceKeyframe(const TimelineDocument& document, std::string_view clipId,
                                 const std::string& channel, std::int64_t fromMs, const Keyframe& point) {
    const TimelineClip& clip = clipById(document, clipId);
    return withAnimation(document, clip,
                         setKeyframe(removeKeyframe(clip.animation, channel, fromMs), channel, point));
}

}  // namespace kavro
