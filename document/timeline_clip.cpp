/*
 * Applies optional edits to a copy of a clip and derives its length, its end on the timeline and
 * its property values at a given time. No range is checked here, so the results are only as sound
 * as the clip passed in.
 */
#include "document/timeline_clip.h"

#include "document/apply_if_given.h"

namespace kavro {
namespace {

// A newly animated property needs its own line here, otherwise it silently takes the clip's
// opacity as its base.
double baseValueOf(const TimelineClip& clip, std::string_view channel) {
    if (channel == "x") return clip.x;
    if (channel == "y") return clip.y;
    if (channel == "scale") return clip.scale;
    if (channel == "rotation") return clip.rotation;
    return clip.opacity;
}

}  // namespace

TimelineClip copyClipWith(const TimelineClip& clip, const ClipChanges& changes) {
    // Starting from a full copy carries over the fields that ClipChanges does not offer. A field
    // added to ClipChanges has no effect until it gets a line below.
    TimelineClip copy = clip;
    applyIfGiven(copy.trackId, changes.trackId);
    applyIfGiven(copy.startMs, changes.startMs);
    applyIfGiven(copy.endMs, changes.endMs);
    applyIfGiven(copy.atMs, changes.atMs);
    applyIfGiven(copy.fadeInMs, changes.fadeInMs);
    applyIfGiven(copy.fadeOutMs, changes.fadeOutMs);
    applyIfGiven(copy.volume, changes.volume);
    applyIfGiven(copy.opacity, changes.opacity);
    applyIfGiven(copy.scale, changes.scale);
    applyIfGiven(copy.x, changes.x);
    applyIfGiven(copy.y, changes.y);
    applyIfGiven(copy.text, changes.text);
    applyIfGiven(copy.fontSize, changes.fontSize);
    applyIfGiven(copy.rotation, changes.rotation);
    applyIfGiven(copy.animation, changes.animation);
    applyIfGiven(copy.grade, changes.grade);
    applyIfGiven(copy.mask, changes.mask);
    applyIfGiven(copy.transition, changes.transition);
    return copy;
}

std::int64_t clipLength(const TimelineClip& clip) { return clip.endMs - clip.startMs; }

// A clip using 2000 to 5000 of its media and placed at 10000 ends at 13000. The result means
// something only once atMs is no longer negative.
std::int64_t clipTimelineEnd(const TimelineClip& clip) { return clip.atMs + clipLength(clip); }

bool isNotTextClip(const TimelineClip& clip) { return clip.kind != ClipKind::text; }

double clipPropertyValueAt(const TimelineClip& clip, std::string_view channel, double t) {
    return animatedValueAt(clip.animation, channel, t, baseValueOf(clip, channel));
}

}  // namespace kavro
