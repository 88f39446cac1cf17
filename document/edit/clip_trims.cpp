/*
 * Works out what a timeline looks like after a clip's edge, source window or shared cut is
 * dragged, leaving the document passed in unchanged. An impossible delta is met in two ways:
 * trimmedClip stops the edge at the nearest permitted place, while slipClip, rippleTrim and
 * rollEdit use checked sums and refuse with a FormatError. Text clips take their own branches,
 * since trimming their start changes endMs rather than cutting into a source. rippleTrim clears
 * transitions before it measures anything and rollEdit rejects clips that carry one, because both
 * rely on where clips end exactly.
 */
#include "document/edit/clip_trims.h"

#include <algorithm>
#include <vector>

#include "document/checked_math.h"
#include "document/edit/animation_shift.h"
#include "document/edit/clip_transitions.h"
#include "document/edit/edit_support.h"
#include "document/format_error.h"
#include "document/time_limits.h"

namespace kavro {
namespace {

bool carriesTransition(const TimelineClip& clip) { return clip.transition.kind != "none"; }

// a + b, or nothing when a tile reports a delta no timeline can hold.
std::optional<std::int64_t> sum(std::int64_t a, std::int64_t b) { return checkedAdd(a, b); }

// std::clamp with the upper bound winning when the bounds cross, so a trim never throws.
std::int64_t clampTo(std::int64_t value, std::int64_t lowest, std::int64_t highest) {
    return std::min(std::max(value, lowest), highest);
}

// An asset id that matches nothing gives 0 here, not the exception assetById throws; trimmedClip's
// end limit then falls back to start + shortest.
std::int64_t mediaDurationOf(const TimelineDocument& document, const TimelineClip& clip) {
    const auto& assets = document.assets();
    const auto asset = std::find_if(assets.begin(), assets.end(), matchesId(clip.assetId));
    return asset == assets.end() ? 0 : asset->durationMs;
}

}  // namespace

TimelineClip trimmedClip(const TimelineClip& clip, TrimEdge edge, std::int64_t deltaMs,
                         std::int64_t sourceEndLimitMs) {
    const std::int64_t start = clip.startMs;
    const std::int64_t end = clip.endMs;
    const std::int64_t at = clip.atMs;
    const std::int64_t length = end - start;
    // A clip already under 34 ms uses its own length as the minimum, so a 20 ms clip is never
    // stretched just by touching an edge.
    const std::int64_t shortest = std::min(length, kMinEditPartMs);
    std::int64_t newStart = start;
    std::int64_t newEnd = end;
    std::int64_t newAt = at;
    if (edge == TrimEdge::end) {
        newEnd = clampTo(end + deltaMs, start + shortest, std::max(sourceEndLimitMs, start + shortest));
    } else if (clip.kind == ClipKind::text) {
        // The timeline end stays fixed and the window restarts at 0: at 1000 with length 500, a
        // delta of +200 gives atMs 1200 and endMs 300, still ending at 1500.
        newAt = clampTo(at + deltaMs, 0, at + length - shortest);
        newStart = 0;
        newEnd = at + length - newAt;
    } else {
        // The lower bound protects both the source start and time 0. With start 500 and at 200 the
        // edge stops at source 300, where newAt reaches 0; with at 800 it stops at source 0, where
        // newAt is 300.
        newStart = clampTo(start + deltaMs, std::max(start - at, std::int64_t{0}), end - shortest);
        newAt = at + newStart - start;
    }
    const std::int64_t newLength = newEnd - newStart;
    // The fade-in claims the new length first and the fade-out gets what remains: fades of 300 and
    // 400 in a clip cut to 500 become 300 and 200.
    const std::int64_t fadeIn = std::clamp(clip.fadeInMs, std::int64_t{0}, newLength);
    const std::int64_t fadeOut =
        std::clamp(clip.fadeOutMs, std::int64_t{0}, std::max(newLength - clip.fadeInMs, std::int64_t{0}));
    return copyClipWith(
        clip,
        ClipChanges{
            .startMs = newStart, .endMs = newEnd, .atMs = newAt, .fadeInMs = fadeIn, .fadeOutMs = fadeOut});
}

std::int64_t trimSourceEndLimit(const TimelineClip& clip, std::int64_t mediaDurationMs) {
    // For a text window that starts at 0, endMs equals the length, so this limit keeps the
    // timeline end within kMaxTimelineMs.
    return clip.kind == ClipKind::text ? kMaxTimelineMs - clip.atMs : mediaDurationMs;
}

TimelineDocument trimClipEdge(const TimelineDocument& document, std::string_view clipId, TrimEdge edge,
                              std::int64_t deltaMs) {
    const TimelineClip& clip = clipById(document, clipId);
    const std::int64_t limit = trimSourceEndLimit(clip, mediaDurationOf(document, clip));
    return requireUnlockedClipTrack(document, trimmedClip(clip, edge, deltaMs, limit));
}

TimelineDocument slipClip(const TimelineDocument& document, std::string_view clipId, std::int64_t deltaMs) {
    const auto& clips = document.clips();
    const std::size_t index = clipIndexById(clips, clipId);
    const TimelineClip& clip = clips[index];
    const bool slippable = clip.kind == ClipKind::video || clip.kind == ClipKind::audio;
    if (!slippable || trackById(document, clip.trackId).locked) {
        throw FormatError("Glissement disponible sur un clip vidéo ou audio déverrouillé.");
    }
    const auto start = sum(clip.startMs, deltaMs);
    const auto end = sum(clip.endMs, deltaMs);
    // Both ends move by one delta, so the length needs no check. A window of 1000..3000 in a 5000
    // ms item accepts deltas from -1000 to +2000 and refuses anything beyond, where trimClipEdge
    // would clamp.
    if (!start || !end || *start < 0 || *end > assetById(document, clip.assetId).durationMs) {
        throw FormatError("Poignées source insuffisantes.");
    }
    // The animation is shifted by the same delta as the window, so that it keeps its offset from
    // startMs.
    const TimelineClip slipped = copyClipWith(
        clip, {.startMs = *start, .endMs = *end, .animation = shiftAnimation(clip.animation, deltaMs)});
    return copyTimelineWith(document, {.clips = clips.replacedAt(index, slipped)});
}

// A ripple trim of the end of B by -d (or of its start by +d) pulls the rest of its track:
//
//   before  V1  [ A ][  B  ][ C ]    [ D ]
//   after   V1  [ A ][ B ][ C ]    [ D ]      (C and D d ms earlier; other tracks stay)
//
// Trimming the start keeps B's place on the timeline and drops source from its head instead.
TimelineDocument rippleTrim(const TimelineDocument& document, std::string_view clipId, std::int64_t deltaMs,
                            bool atStart) {
    // This has to come first: it can move the clip and its neighbours, and a following clip that
    // still overlapped would start before oldEnd and be left behind. Everything below therefore
    // reads `reset`, not `document`.
    const TimelineDocument reset = resetTransitionsTouching(document, clipId);
    const auto& clips = reset.clips();
    const std::size_t index = clipIndexById(clips, clipId);
    const TimelineClip& clip = clips[index];
    if (trackById(reset, clip.trackId).locked) throw FormatError("Piste verrouillée.");
    const auto newStart = atStart ? sum(clip.startMs, deltaMs) : clip.startMs;
    const auto newEnd = atStart ? clip.endMs : sum(clip.endMs, deltaMs);
    const auto newLength = newStart && newEnd ? checkedSub(*newEnd, *newStart) : std::nullopt;
    if (!newLength || *newStart < 0 || *newLength < kMinEditPartMs || *newEnd > sourceLimitOf(reset, clip)) {
        throw FormatError("Poignées source insuffisantes.");
    }
    // Dropping 300 ms from the head shortens the clip by 300, so later clips move by -300; at the
    // end edge the delta is already the change of length. The checks above rule out a delta too
    // low to negate.
    const std::int64_t shift = atStart ? -deltaMs : deltaMs;
    const std::int64_t oldEnd = clipTimelineEnd(clip);
    TimelineClip trimmed = copyClipWith(clip, {.fadeInMs = 0, .fadeOutMs = 0});
    if (clip.kind != ClipKind::text) {
        trimmed = copyClipWith(trimmed, {.startMs = *newStart, .endMs = *newEnd});
    } else if (atStart) {
        // Text loses its head by getting shorter: the window's start stays, endMs drops by the
        // delta and the animation moves back by as much.
        trimmed = copyClipWith(
            trimmed, {.endMs = clip.endMs - deltaMs, .animation = shiftAnimation(clip.animation, -deltaMs)});
    } else {
        trimmed = copyClipWith(trimmed, {.endMs = *newEnd});
    }
    const auto trimmedClips =
        clips.transformed([&](const TimelineClip& other) -> std::optional<TimelineClip> {
            if (other.id == clip.id) return trimmed;
            // The comparison uses the end before the trim. If the clip grows from 3000 to 3200, a
            // neighbour at 3000 must still move to 3200; tested against the new end it would stay
            // and be overlapped.
            if (other.trackId != clip.trackId || other.atMs < oldEnd) return std::nullopt;
            return copyClipWith(other, {.atMs = other.atMs + shift});
        });
    return copyTimelineWith(reset, {.clips = trimmedClips});
}

// A rolling trim moves the cut between two joined clips and nothing else:
//
//   before  V1  [   L   ][   R   ][ C ]
//   after   V1  [   L     ][ R   ][ C ]      (delta > 0: L ends later, R starts later with less source)
TimelineDocument rollEdit(const TimelineDocument& document, std::string_view leftClipId,
                          std::int64_t deltaMs) {
    constexpr const char* kNotJoined = "Le montage compensé nécessite deux clips joints, sans transition.";
    const auto& clips = document.clips();
    const std::size_t leftIndex = clipIndexById(clips, leftClipId);
    const TimelineClip& left = clips[leftIndex];
    const std::int64_t cut = clipTimelineEnd(left);
    std::vector<std::size_t> after;
    // Indexes arrive in time order, so the front of `after` is the earliest clip at or past the
    // cut. A clip overlapping the left one starts before the cut and is not collected.
    for (const std::size_t i : trackClipIndexesByStart(clips, left.trackId)) {
        if (clips[i].atMs >= cut) after.push_back(i);
    }
    if (trackById(document, left.trackId).locked || after.empty()) throw FormatError(kNotJoined);
    const std::size_t rightIndex = after.front();
    const TimelineClip& right = clips[rightIndex];
    if (right.atMs != cut || carriesTransition(left) || carriesTransition(right))
        throw FormatError(kNotJoined);
    const auto leftLength = sum(clipLength(left), deltaMs);
    const auto rightLength = checkedSub(clipLength(right), deltaMs);
    const auto leftEnd = sum(left.endMs, deltaMs);
    const auto rightStart = sum(right.startMs, deltaMs);
    // Every limit is tested before either clip is built, so a refused roll changes nothing.
    // Rolling by +200 a left clip 0..1000 at 0 and a right clip 500..1500 at 1000 gives 0..1200
    // and 700..1500 at 1200; the pair still ends at 2000.
    if (!leftLength || !rightLength || !leftEnd || !rightStart || *leftLength < kMinEditPartMs ||
        *rightLength < kMinEditPartMs || *leftEnd > sourceLimitOf(document, left) || *rightStart < 0) {
        throw FormatError("Poignées source insuffisantes pour ce déplacement.");
    }
    // Only the fades that meet at the cut are cleared; the left clip's fade-in and the right
    // clip's fade-out remain.
    const TimelineClip rolledLeft = copyClipWith(left, {.endMs = *leftEnd, .fadeOutMs = 0});
    const TimelineClip rolledRight =
        right.kind == ClipKind::text
            ? copyClipWith(right, {.endMs = right.endMs - deltaMs,
                                   .atMs = right.atMs + deltaMs,
                                   .fadeInMs = 0,
                                   .animation = shiftAnimation(right.animation, -deltaMs)})
            : copyClipWith(right, {.startMs = *rightStart, .atMs = right.atMs + deltaMs, .fadeInMs = 0});
    // Replacing an entry leaves the positions as they were, so rightIndex is still valid in the
    // list returned by the first replacement.
    return copyTimelineWith(
        document, {.clips = clips.replacedAt(leftIndex, rolledLeft).replacedAt(rightIndex, rolledRight)});
}

TimelineDocument rollEditAtEdge(const TimelineDocument& document, std::string_view clipId, bool atStart,
                                std::int64_t deltaMs) {
    if (!atStart) return rollEdit(document, clipId, deltaMs);
    const TimelineClip& clip = clipById(document, clipId);
    const auto& clips = document.clips();
    // The ends must match to the millisecond; a gap or an overlap of 1 ms counts as not joined.
    const auto left = std::find_if(clips.begin(), clips.end(), [&](const TimelineClip& candidate) {
        return candidate.trackId == clip.trackId && clipTimelineEnd(candidate) == clip.atMs;
    });
    if (left == clips.end()) {
        throw FormatError(
            "Aucun clip joint à gauche. Placez deux clips bord à bord pour le montage compensé.");
    }
    return rollEdit(document, left->id, deltaMs);
}

}  // namespace kavro
