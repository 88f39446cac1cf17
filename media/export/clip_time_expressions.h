#pragma once

#include <string>
#include <string_view>

#include "document/timeline_clip.h"
#include "document/timeline_document.h"

namespace kavro {

enum class FactorTarget { video, audio };

// The ffmpeg expressions of one clip's time-dependent values inside one section. `time` is the
// filter's own time in ms, as that filter names it: "t*1000" in volume and drawtext, "T*1000" in
// geq, "on*1000/<fps>" in perspective. They give the same values as clipTransformAt.
class ClipTimeExpressions {
public:
    ClipTimeExpressions(const TimelineDocument& document, const TimelineClip& clip, double sectionStartMs,
                        std::string time);

    // Clip-local time in ms: "(<T>)+<S − atMs>".
    std::string localTime() const;
    // Source time in ms: "(<T>)+<startMs + S − atMs>".
    std::string sourceTime() const;
    // Fade-in ramp times fade-out ramp; "1" for a side without a fade.
    std::string fadesFactor() const;
    // 0 → 1 across the clip's own incoming transition; "1" without one.
    std::string transitionProgress() const;
    // Fades times the transition ramps that act on the picture or on the sound.
    std::string factor(FactorTarget target) const;
    // The channel's value at the source time: the base value without keyframes, else the keyframes
    // eased as the document evaluates them. The segments are picked by a balanced tree of lt() tests,
    // so the nesting stays shallow (ffmpeg's parser gives up on a hundred nested if()).
    std::string channelValue(std::string_view channel) const;

private:
    std::string timePlus(double offsetMs) const;

    const TimelineDocument& document_;
    const TimelineClip& clip_;
    double sectionStartMs_;
    std::string time_;
};

}  // namespace kavro
