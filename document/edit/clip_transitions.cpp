/*
 * A transition is stored on the second of two neighbouring clips, the carrier, which overlaps the
 * end of the previous clip by the transition's duration. The rule kept throughout is that the
 * previous clip's end equals the carrier's start plus that duration, with 0 for clips that merely
 * touch. Creating, resizing and removing all go through createTransitionBetweenClips, which shifts
 * the rest of the track to keep the rule.
 */
#include "document/edit/clip_transitions.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "document/document_validation.h"
#include "document/edit/edit_support.h"
#include "document/format_error.h"

namespace kavro {
namespace {

bool hasTransition(const TimelineClip& clip) { return clip.transition.kind != "none"; }

}  // namespace

TimelineDocument createTransitionBetweenClips(const TimelineDocument& document, std::string_view carrierId,
                                              const std::string& kind, std::int64_t durationMs) {
    const auto& clips = document.clips();
    const std::size_t index = clipIndexById(clips, carrierId);
    const TimelineClip& carrier = clips[index];
    const auto onTrack = trackClipIndexesByStart(clips, carrier.trackId);
    // The position in time order, not in the clip list; the first clip of a track has no neighbour
    // to join.
    const auto place =
        static_cast<std::size_t>(std::find(onTrack.begin(), onTrack.end(), index) - onTrack.begin());
    if (trackById(document, carrier.trackId).locked || place == 0) {
        throw FormatError("Sélectionnez le second de deux clips voisins sur une piste déverrouillée.");
    }
    const TimelineClip& previous = clips[onTrack[place - 1]];
    const std::int64_t present = carrier.transition.durationMs;
    // The overlap already present is added back, so an existing transition can be changed: a
    // carrier at 4500 with 500 ms fits a previous clip ending at 5000.
    if (clipTimelineEnd(previous) != carrier.atMs + present) {
        throw FormatError("Rapprochez les deux clips pour créer une transition.");
    }
    // The kind "none" forces a duration of 0, which makes this same path the removal of a
    // transition.
    const ClipTransition transition{kind, kind == "none" ? 0 : durationMs};
    validateTransition(transition, clipLength(carrier));
    if (transition.durationMs >= clipLength(previous)) {
        throw FormatError("Transition trop longue pour le clip précédent.");
    }
    // Negative when the overlap grows. Going from 500 to 800 ms gives -300, so a carrier at 4500
    // moves to 4200 and the later clips of the track follow by the same amount, keeping their
    // spacing. Removing the 500 ms gives +500 instead.
    const std::int64_t shift = present - transition.durationMs;
    const std::int64_t from = carrier.atMs;
    const auto moved = clips.transformed([&](const TimelineClip& clip) -> std::optional<TimelineClip> {
        if (clip.id == carrier.id)
            return copyClipWith(clip, {.atMs = clip.atMs + shift, .transition = transition});
        if (clip.trackId != carrier.trackId || clip.atMs < from || shift == 0) return std::nullopt;
        return copyClipWith(clip, {.atMs = clip.atMs + shift});
    });
    return copyTimelineWith(document, {.clips = moved});
}

TimelineDocument resetTransitionsTouching(const TimelineDocument& document, std::string_view clipId) {
    const TimelineClip& touched = clipById(document, clipId);
    const std::int64_t end = clipTimelineEnd(touched);
    std::vector<std::string> carriers;
    for (const auto& clip : document.clips()) {
        if (clip.trackId != touched.trackId || !hasTransition(clip)) continue;
        // The clip's own transition joins it to the clip before; a carrier that starts within it
        // joins it to the one after.
        if (clip.id == touched.id || (clip.atMs >= touched.atMs && clip.atMs < end))
            carriers.push_back(clip.id);
    }
    TimelineDocument result = document;
    // Ids are used since every removal shifts the clips behind it. On a locked track the first
    // removal throws; without carriers the lock is not tested here.
    for (const auto& id : carriers) result = createTransitionBetweenClips(result, id, "none", 0);
    return result;
}

std::optional<TimelineClip> transitionClipAtEdge(const TimelineDocument& document, const TimelineClip& clip,
                                                 bool atStart) {
    const auto& clips = document.clips();
    if (atStart) {
        // At its start the clip would itself be the carrier, so what remains is to find an earlier
        // clip that ends at the joined time.
        const std::int64_t joinedEnd = clip.atMs + clip.transition.durationMs;
        const bool joined = std::any_of(clips.begin(), clips.end(), [&](const TimelineClip& other) {
            return other.trackId == clip.trackId && other.atMs < clip.atMs &&
                   clipTimelineEnd(other) == joinedEnd;
        });
        return joined ? std::optional<TimelineClip>(clip) : std::nullopt;
    }
    const std::int64_t end = clipTimelineEnd(clip);
    const auto next = std::find_if(clips.begin(), clips.end(), [&](const TimelineClip& other) {
        // Clips that only touch count as joined too: for an end at 5000, both a clip at 5000
        // without a transition and one at 4500 with 500 ms match.
        return other.trackId == clip.trackId && other.id != clip.id && other.atMs > clip.atMs &&
               other.atMs + other.transition.durationMs == end;
    });
    return next == clips.end() ? std::nullopt : std::optional<TimelineClip>(*next);
}

TimelineDocument setClipEdgeLength(const TimelineDocument& document, std::string_view clipId, bool atStart,
                                   std::int64_t lengthMs, const std::string& kind, bool fadeOnly) {
    const TimelineClip& clip = clipById(document, clipId);
    if (trackById(document, clip.trackId).locked) throw FormatError("Déverrouillez la piste.");
    const auto carrier = fadeOnly ? std::nullopt : transitionClipAtEdge(document, clip, atStart);
    // An edge with no neighbour, or a call for fades only, changes the clip's fade, limited to the
    // length the opposite fade leaves free.
    if (!carrier) {
        const std::int64_t length = clipLength(clip);
        const TimelineClip faded =
            atStart ? copyClipWith(clip, {.fadeInMs = clampWithin(lengthMs, 0, length - clip.fadeOutMs)})
                    : copyClipWith(clip, {.fadeOutMs = clampWithin(lengthMs, 0, length - clip.fadeInMs)});
        return requireUnlockedClipTrack(document, faded);
    }
    const auto& clips = document.clips();
    const auto onTrack = trackClipIndexesByStart(clips, carrier->trackId);
    const TimelineClip* previous = nullptr;
    for (const std::size_t i : onTrack) {
        // In order of start, the last clip that begins before the carrier is the one it joins.
        if (clips[i].atMs < carrier->atMs) previous = &clips[i];
    }
    if (previous == nullptr) throw std::logic_error("a joined edge without a previous clip");
    // Leaves at least kMinEditPartMs of the shorter clip outside the transition, and the lower
    // bound of 0 covers a clip shorter than that.
    const std::int64_t longest = std::clamp<std::int64_t>(
        std::min(clipLength(*previous), clipLength(*carrier)) - kMinEditPartMs, 0, kMaxEditTransitionMs);
    const std::int64_t length = clampWithin(lengthMs, 0, longest);
    // A length below the smallest part means no transition: nothing changes if there was none, and
    // otherwise the call below removes it with "none".
    if (length < kMinEditPartMs && !hasTransition(*carrier)) return document;
    return createTransitionBetweenClips(document, carrier->id, length >= kMinEditPartMs ? kind : "none",
                                        length);
}

}  // namespace kavro
