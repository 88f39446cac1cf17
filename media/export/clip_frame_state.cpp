/*
 * Works out where a clip's picture is and how visible and loud it is at one timeline time.
 * clipTransformAt reads the keyframed channels at the source time, puts the fades into opacity and
 * gain, then lets the clip's own transition and the next clip's multiply in their ramps. Only a
 * slide does more, as it also shifts x. The document is only read.
 */
#include "media/export/clip_frame_state.h"

#include <algorithm>

namespace kavro {
namespace {

double ramp(double value) { return std::clamp(value, 0.0, 1.0); }

double fadesFactor(const TimelineClip& clip, double local) {
    const auto length = static_cast<double>(clipLength(clip));
    double factor = 1.0;
    if (clip.fadeInMs >= 1) factor *= ramp(local / static_cast<double>(clip.fadeInMs));
    // A 5000 ms clip with a 1000 ms fade-out gives (5000 - 4750) / 1000 = 0.25 at local time 4750.
    if (clip.fadeOutMs >= 1) factor *= ramp((length - local) / static_cast<double>(clip.fadeOutMs));
    return factor;
}

void applyOwnTransition(ClipFrameState& state, const ClipTransition& transition, double local) {
    if (transition.kind == "none" || local >= static_cast<double>(transition.durationMs)) return;
    const double p = ramp(local / static_cast<double>(transition.durationMs));
    state.gain *= p;
    if (transition.kind == "dissolve") {
        state.opacity *= p;
    } else if (transition.kind == "dip") {
        // A dip stays invisible for the first half of the transition, then rises: p = 0.75 gives
        // (0.75 - 0.5) * 2 = 0.5.
        state.opacity *= ramp((p - 0.5) * 2.0);
    } else if (transition.kind == "slide") {
        state.x += 1.0 - p;
    }
}

void applyNextTransition(ClipFrameState& state, const TimelineClip& next, double timeMs) {
    const auto start = static_cast<double>(next.atMs);
    if (timeMs < start) return;
    const double p = ramp((timeMs - start) / static_cast<double>(next.transition.durationMs));
    state.gain *= 1.0 - p;
    // The outgoing picture of a dip is gone at p = 0.5, just where the incoming one starts to
    // show.
    if (next.transition.kind == "dip") state.opacity *= ramp(1.0 - 2.0 * p);
}

}  // namespace

ClipFrameState clipTransformAt(const TimelineDocument& document, const TimelineClip& clip, double timeMs) {
    const double local = timeMs - static_cast<double>(clip.atMs);
    // For a clip at 1000 with startMs 500, timeline time 1200 is local 200 and source 700.
    const double source = static_cast<double>(clip.startMs) + local;
    const double fades = fadesFactor(clip, local);
    ClipFrameState state;
    state.x = clipPropertyValueAt(clip, "x", source);
    state.y = clipPropertyValueAt(clip, "y", source);
    state.scale = clipPropertyValueAt(clip, "scale", source);
    state.rotation = clipPropertyValueAt(clip, "rotation", source);
    state.opacity = clipPropertyValueAt(clip, "opacity", source) * fades;
    state.gain = fades;
    applyOwnTransition(state, clip.transition, local);
    if (const TimelineClip* next = nextTransitionClip(document, clip))
        applyNextTransition(state, *next, timeMs);
    return state;
}

const TimelineClip* nextTransitionClip(const TimelineDocument& document, const TimelineClip& clip) {
    const auto end = clipTimelineEnd(clip);
    for (const auto& other : document.clips()) {
        if (other.trackId == clip.trackId && other.id != clip.id && other.transition.kind != "none" &&
            other.atMs > clip.atMs && other.atMs < end) {
            return &other;
        }
    }
    return nullptr;
}

}  // namespace kavro
