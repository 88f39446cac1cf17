#pragma once

#include <string>

#include "document/timeline_clip.h"
#include "workspace/editor/editor_controller.h"

namespace kavro {

// The actions of a keyframe property row, over the editor's state. Values are in stored units; each
// change is one edit through the gate, and a seek goes through the preview's one seek.

// Seeks to the nearest keyframe of the channel after (forward) or before the playhead's source time;
// none on that side: nothing happens.
void seekToNeighbourKeyframe(EditorController& editor, const TimelineClip& clip, const std::string& channel,
                             bool forward);
// Removes the selected clip's keyframe under the playhead, or adds one holding the value shown there.
EditOutcome toggleKeyframeAtPlayhead(EditorController& editor, const std::string& channel);
// Sets the plain field of a channel without keyframes, otherwise a keyframe at the playhead.
EditOutcome setChannelValueAtPlayhead(EditorController& editor, const std::string& channel, double value);
// The ease of the clip's keyframe under the playhead.
EditOutcome setKeyframeEase(EditorController& editor, const TimelineClip& clip, const std::string& channel,
                            const std::string& ease);

}  // namespace kavro
