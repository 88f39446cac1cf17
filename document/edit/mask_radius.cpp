/*
 * Moves the corner radius of one clip's mask: the clamped radius goes into a copy of the mask, and
 * that mask into a copy of the clip.
 */
#include "document/edit/mask_radius.h"

#include <algorithm>

#include "document/edit/edit_support.h"

namespace kavro {

double steppedMaskRadius(double radius, double delta) {
    // 0.49 + 0.02 gives 0.5, and 0.01 - 0.02 gives 0.
    return std::clamp(radius + delta, 0.0, kMaxMaskRadius);
}

TimelineDocument stepMaskRadius(const TimelineDocument& document, std::string_view clipId, double delta) {
    const TimelineClip& clip = clipById(document, clipId);
    const ClipMask mask = copyMaskWith(clip.mask, {.radius = steppedMaskRadius(clip.mask.radius, delta)});
    return requireUnlockedClipTrack(document, copyClipWith(clip, {.mask = mask}));
}

}  // namespace kavro
