#pragma once

#include <functional>

#include "document/timeline_clip.h"

namespace kavro {

// Hands a changed copy of the inspected clip to the edit gate (the editor's applyClipChange).
using ClipChangeCallback = std::function<void(const TimelineClip&)>;

}  // namespace kavro
