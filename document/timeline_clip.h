#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "document/clip_animation.h"
#include "document/clip_kind.h"
#include "document/clip_mask.h"
#include "document/clip_transition.h"
#include "document/color_grade.h"

namespace kavro {

// One clip on the timeline. startMs..endMs is the used span of the media; atMs is where the clip starts
// on the timeline (negative: not placed yet, the document places it when it is built).
struct TimelineClip {
    std::string id;
    std::string assetId;  // empty for a text clip
    std::string label;
    std::string trackId = "v1";
    std::string text;
    ClipKind kind = ClipKind::video;
    std::int64_t startMs = 0;
    std::int64_t endMs = 0;
    std::int64_t atMs = -1;
    std::int64_t fadeInMs = 0;
    std::int64_t fadeOutMs = 0;
    double volume = 1.0;
    double opacity = 1.0;
    double scale = 1.0;
    double x = 0.5;
    double y = 0.5;
    double fontSize = 64.0;
    double rotation = 0.0;
    ClipAnimation animation;
    ColorGrade grade;
    ClipMask mask;
    ClipTransition transition;

    bool operator==(const TimelineClip&) const = default;
};

// The fields an edit may change; id, assetId, label and kind never change.
struct ClipChanges {
    std::optional<std::string> trackId{};
    std::optional<std::int64_t> startMs{};
    std::optional<std::int64_t> endMs{};
    std::optional<std::int64_t> atMs{};
    std::optional<std::int64_t> fadeInMs{};
    std::optional<std::int64_t> fadeOutMs{};
    std::optional<double> volume{};
    std::optional<double> opacity{};
    std::optional<double> scale{};
    std::optional<double> x{};
    std::optional<double> y{};
    std::optional<std::string> text{};
    std::optional<double> fontSize{};
    std::optional<double> rotation{};
    std::optional<ClipAnimation> animation{};
    std::optional<ColorGrade> grade{};
    std::optional<ClipMask> mask{};
    std::optional<ClipTransition> transition{};
};

// Not validated by itself: a document built with the copy validates it.
TimelineClip copyClipWith(const TimelineClip& clip, const ClipChanges& changes);

// endMs - startMs.
std::int64_t clipLength(const TimelineClip& clip);
// atMs + clip length: where the clip ends on the timeline.
std::int64_t clipTimelineEnd(const TimelineClip& clip);

bool isNotTextClip(const TimelineClip& clip);

// The channel's value at source time t; without keyframes, the clip's own field (opacity for any
// other channel name).
double clipPropertyValueAt(const TimelineClip& clip, std::string_view channel, double t);

}  // namespace kavro
