#pragma once

#include "document/timeline_clip.h"
#include "document/timeline_document.h"

namespace kavro {

// A clip's state at one timeline time: what the monitor, the PNG capture, the preview's volume and
// the export all read, so that they agree.
struct ClipFrameState {
    double x = 0.5;  // normalised centre of the picture
    double y = 0.5;
    double scale = 1.0;
    double rotation = 0.0;  // degrees, clockwise on screen
    double opacity = 1.0;   // keyframed opacity times fades and transitions
    double gain = 1.0;      // fades and transitions alone: the audio level factor
    double speed = 1.0;     // clips always play at normal speed; speed changes are rendered media
};

// The clip at timeline time `timeMs`: its keyframed channels at the matching source time, its fade
// ramps and the ramps of its own incoming transition and of the next clip's.
ClipFrameState clipTransformAt(const TimelineDocument& document, const TimelineClip& clip, double timeMs);

// The clip whose incoming transition takes this one out: the first clip of the document on the same
// track, with another id, a transition, and a position strictly inside this clip. Null when none.
const TimelineClip* nextTransitionClip(const TimelineDocument& document, const TimelineClip& clip);

}  // namespace kavro
