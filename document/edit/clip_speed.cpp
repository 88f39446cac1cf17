/*
 * Puts a clip onto a rendered item whose time starts at 0, so whatever was measured in the old
 * source (span, fades, keyframes) is rebased to that origin and divided by the speed. Transitions
 * touching the clip are reset first, and positions are read after that. The item, the changed clip
 * and the shifted neighbours then enter the document in one copy.
 */
#include "document/edit/clip_speed.h"

#include <cmath>
#include <map>
#include <stdexcept>
#include <vector>

#include "document/edit/clip_transitions.h"
#include "document/edit/edit_support.h"

namespace kavro {
namespace {

// Halves away from zero.
std::int64_t scaled(std::int64_t ms, double speed) { return std::llround(static_cast<double>(ms) / speed); }

// Each channel restarts at 0 with its value at the old source start; the keyframes of the used span
// land at their rescaled times, replacing what stood there.
ClipAnimation retimedAnimation(const TimelineClip& clip, double speed, std::int64_t newLength) {
    std::vector<AnimationChannel> channels;
    for (const auto& channel : clip.animation.channels()) {
        std::map<std::int64_t, Keyframe> byTime;
        // Holds the value the channel had where the clip began, even if the keyframes that shaped
        // it lie outside the used span. A keyframe exactly at the old start overwrites it below
        // and keeps its own ease.
        byTime[0] = {0, clipPropertyValueAt(clip, channel.name, static_cast<double>(clip.startMs)), "linear"};
        for (const auto& keyframe : channel.keyframes) {
            if (keyframe.ms < clip.startMs || keyframe.ms > clip.endMs) continue;
            // At speed 2.0 with a start of 1000, a keyframe at 3000 lands at 1000. Rounding can
            // bring two keyframes to one time (offsets 1 and 2 both give 1), and then the one
            // handled last stays. The clamp covers a render slightly shorter than the computed
            // length.
            const std::int64_t t = clampWithin(scaled(keyframe.ms - clip.startMs, speed), 0, newLength);
            byTime[t] = {t, keyframe.value, keyframe.ease};
        }
        std::vector<Keyframe> keyframes;
        // The map yields its entries in order of time, so the list is sorted and has no repeated
        // time.
        for (auto& [time, keyframe] : byTime) keyframes.push_back(std::move(keyframe));
        channels.push_back({channel.name, std::move(keyframes)});
    }
    return validateKeyframes(std::move(channels));
}

}  // namespace

TimelineDocument retimeClipForSpeed(const TimelineDocument& document, std::string_view clipId,
                                    const ProjectAsset& item, double speed) {
    // The finite test also stops NaN, which the comparison alone would let through to the
    // division.
    if (!std::isfinite(speed) || speed <= 0.0) throw std::invalid_argument("speed factor must be positive");
    const TimelineDocument reset = resetTransitionsTouching(document, clipId);
    const auto& clips = reset.clips();
    const std::size_t index = clipIndexById(clips, clipId);
    const TimelineClip& clip = clips[index];
    const std::int64_t newLength = item.durationMs;
    const std::int64_t oldEnd = clipTimelineEnd(clip);
    // Measured from the item's real duration, not from length / speed, so the following clips keep
    // their distance to the clip. From 4000 to 2000 ms the change is -2000, and a clip at the old
    // end moves to the new one.
    const std::int64_t change = newLength - clipLength(clip);
    const std::int64_t fadeIn = clampWithin(scaled(clip.fadeInMs, speed), 0, newLength);
    // The fade-in is served first and the fade-out gets what is left, so together they never
    // exceed the new length.
    const std::int64_t fadeOut = clampWithin(scaled(clip.fadeOutMs, speed), 0, newLength - fadeIn);

    TimelineClip retimed = copyClipWith(clip, {.startMs = 0,
                                               .endMs = newLength,
                                               .fadeInMs = fadeIn,
                                               .fadeOutMs = fadeOut,
                                               .animation = retimedAnimation(clip, speed, newLength)});
    retimed.assetId = item.id;
    const auto moved = clips.transformed([&](const TimelineClip& other) -> std::optional<TimelineClip> {
        if (other.id == clip.id) return retimed;
        if (other.trackId != clip.trackId || other.atMs < oldEnd) return std::nullopt;
        return copyClipWith(other, {.atMs = other.atMs + change});
    });
    return copyTimelineWith(reset, {.clips = moved, .assets = reset.assets().appended(item)});
}

}  // namespace kavro
