#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "document/timeline_document.h"

namespace kavro {

// The source time a keyframe set at timeline time `timelineMs` gets: the clip's source time there,
// held within the clip's span, so a playhead before or after the clip lands on its first or last
// instant.
std::int64_t keyframeTimeAt(const TimelineClip& clip, std::int64_t timelineMs);
// Where the clip shows source time `sourceMs` on the timeline.
std::int64_t timelineTimeOfSource(const TimelineClip& clip, std::int64_t sourceMs);

// The keyframe of the channel at exactly `sourceMs`, if any.
std::optional<Keyframe> keyframeOf(const TimelineClip& clip, std::string_view channel, std::int64_t sourceMs);
// The nearest keyframe time of the channel strictly after (forward) or before `sourceMs`.
std::optional<std::int64_t> neighbourKeyframeMs(const TimelineClip& clip, std::string_view channel,
                                                std::int64_t sourceMs, bool forward);

// The clip with `value` (clamped to the channel's range) written at source time `sourceMs`: the plain
// field of a channel without keyframes, otherwise a "linear" keyframe replacing one at that time.
// Throws FormatError when the animation refuses the keyframe.
TimelineClip clipWithChannelValue(const TimelineClip& clip, const std::string& channel, std::int64_t sourceMs,
                                  double value);

// The edits of the keyframe rows, for the clip with that id at timeline time `playheadMs`; each is
// refused on a locked track like any change of a clip.
// Removes the channel's keyframe under the playhead, or adds one freezing the value shown there.
TimelineDocument toggleKeyframe(const TimelineDocument& document, std::string_view clipId,
                                const std::string& channel, std::int64_t playheadMs);
// clipWithChannelValue at the playhead.
TimelineDocument setChannelValue(const TimelineDocument& document, std::string_view clipId,
                                 const std::string& channel, std::int64_t playheadMs, double value);
// The ease of the channel's keyframe at source time `sourceMs`; no keyframe there: nothing changes.
TimelineDocument setKeyframeEase(const TimelineDocument& document, std::string_view clipId,
                                 const std::string& channel, std::int64_t sourceMs, const std::string& ease);

inline constexpr const char* kKeyframeTimeTaken = "Une image clé existe déjà à cet instant.";

// The channel's keyframe at source time `fromMs` moved to `toMs` with its value and ease; refused with
// kKeyframeTimeTaken when another keyframe of the channel holds `toMs`.
TimelineDocument moveKeyframe(const TimelineDocument& document, std::string_view clipId,
                              const std::string& channel, std::int64_t fromMs, std::int64_t toMs);

// The curves' edits: a point put on the channel (replacing one at its time), a point taken off, a
// point taken from `fromMs` to where `point` says.
TimelineDocument putKeyframe(const TimelineDocument& document, std::string_view clipId,
                             const std::string& channel, const Keyframe& point);
TimelineDocument deleteKeyframe(const TimelineDocument& document, std::string_view clipId,
                                const std::string& channel, std::int64_t ms);
TimelineDocument replaceKeyframe(const TimelineDocument& document, std::string_view clipId,
                                 const std::string& channel, std::int64_t fromMs, const Keyframe& point);

}  // namespace kavro
