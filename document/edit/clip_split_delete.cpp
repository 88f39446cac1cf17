/*
 * Cuts clips, removes them and closes gaps, checking first and building the new document only once
 * nothing objects. A refusal is an exception, so the caller keeps its document unchanged. Both
 * split edits go through splitInList, which works on a bare clip list and reads the document only
 * for track locks; the razor merely turns an offset into a timeline time and picks one of them.
 */
#include "document/edit/clip_split_delete.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "document/edit/animation_shift.h"
#include "document/edit/clip_transitions.h"
#include "document/edit/edit_support.h"
#include "document/format_error.h"
#include "document/uuid.h"

namespace kavro {
namespace {

bool carriesTransition(const TimelineClip& clip) { return clip.transition.kind != "none"; }

// Both ends are exclusive: a clip at 0-1000 does not overlap a stretch of 1000-2000.
bool overlaps(const TimelineClip& clip, std::int64_t startMs, std::int64_t endMs) {
    return clip.atMs < endMs && startMs < clipTimelineEnd(clip);
}

// The split on the clip list alone, so that splitting many clips builds and validates the document
// once, at the end.
SharedList<TimelineClip> splitInList(const TimelineDocument& document, const SharedList<TimelineClip>& clips,
                                     std::string_view clipId, std::int64_t timeMs) {
    const std::size_t index = clipIndexById(clips, clipId);
    const TimelineClip& clip = clips[index];
    const std::int64_t end = clipTimelineEnd(clip);
    // A transition sits on the later of two clips, which starts before the earlier one ends.
    // Testing the clip's own transition covers its start; looking for a carrier that begins inside
    // it covers its end.
    const bool joinedInside = std::any_of(clips.begin(), clips.end(), [&](const TimelineClip& other) {
        return other.trackId == clip.trackId && carriesTransition(other) && other.atMs > clip.atMs &&
               other.atMs < end;
    });
    if (carriesTransition(clip) || joinedInside)
        throw FormatError("Retirez la transition avant de scinder ces clips.");
    if (trackById(document, clip.trackId).locked) throw FormatError("Cette piste est verrouillée.");
    // Counted from the clip's start on the timeline. A time before the clip gives a negative
    // offset and one past its end a negative rest, so the length test below refuses both.
    const std::int64_t offset = timeMs - clip.atMs;
    const std::int64_t length = clipLength(clip);
    if (offset < kMinEditPartMs || length - offset < kMinEditPartMs) {
        throw FormatError("Placez la tête de lecture à l’intérieur du clip.");
    }
    // The outer fades stay, shortened to fit their part, and the two edges at the cut get none. A
    // clip at 1000 showing source 500-3500, cut at 2000, leaves source 500-1500 here and 1500-3500
    // in the right part.
    const TimelineClip left = copyClipWith(
        clip,
        {.endMs = clip.startMs + offset, .fadeInMs = clampWithin(clip.fadeInMs, 0, offset), .fadeOutMs = 0});
    const bool text = clip.kind == ClipKind::text;
    TimelineClip right = withNewId(clip, newUuidV4());
    // A media clip's keyframes are in source time, so its right part keeps them as they are. Text
    // has no source to continue in: its right part restarts at 0 and its keyframes shift back by
    // the offset to stay on the same timeline instants.
    right = copyClipWith(right, {.startMs = text ? 0 : clip.startMs + offset,
                                 .endMs = text ? length - offset : clip.endMs,
                                 .atMs = timeMs,
                                 .fadeInMs = 0,
                                 .fadeOutMs = clampWithin(clip.fadeOutMs, 0, length - offset),
                                 .animation = text ? shiftAnimation(clip.animation, -offset) : clip.animation,
                                 .transition = ClipTransition{}});
    // Replacing first leaves the index valid, and the right part then goes directly behind the
    // left.
    return clips.replacedAt(index, left).insertedAt(index + 1, std::move(right));
}

}  // namespace

TimelineDocument splitClipAtPlayhead(const TimelineDocument& document, std::string_view clipId,
                                     std::int64_t timeMs) {
    return copyTimelineWith(document, {.clips = splitInList(document, document.clips(), clipId, timeMs)});
}

TimelineDocument splitClipsAtPlayhead(const TimelineDocument& document, std::int64_t timeMs) {
    // Ids are gathered before any cut because each cut inserts a clip and moves the indexes after
    // it. An id stays good, as the left part keeps it.
    std::vector<std::string> ids;
    for (const auto& clip : document.clips()) {
        const bool under =
            timeMs - clip.atMs >= kMinEditPartMs && clipTimelineEnd(clip) - timeMs >= kMinEditPartMs;
        // Clips on locked tracks are passed over here, whereas splitting a single clip on one is
        // refused.
        if (under && !trackById(document, clip.trackId).locked) ids.push_back(clip.id);
    }
    if (ids.empty()) throw FormatError("Placez la tête de lecture à l’intérieur des clips à scinder.");
    SharedList<TimelineClip> clips = document.clips();
    // Each round works on the list left by the round before. One clip held by a transition refuses
    // the whole edit, and no cut is kept.
    for (const auto& id : ids) clips = splitInList(document, clips, id, timeMs);
    return copyTimelineWith(document, {.clips = clips});
}

TimelineDocument removeClipById(const TimelineDocument& document, std::string_view clipId) {
    const TimelineDocument reset = resetTransitionsTouching(document, clipId);
    // Looked up in `reset`, whose clips may have shifted. Removing the clip moves nothing else, so
    // its place stays open.
    const std::size_t index = clipIndexById(reset.clips(), clipId);
    if (trackById(reset, reset.clips()[index].trackId).locked)
        throw FormatError("Cette piste est verrouillée.");
    return copyTimelineWith(reset, {.clips = reset.clips().removedAt(index)});
}

// Closing the gap s..e of track V1 moves everything that starts at or after e, on every track, by
// e - s; what starts before s stays:
//
//            s     e
//   before  V1  [ A ]......[ B ]
//           A2  [ C ]         [ D ]
//
//   after   V1  [ A ][ B ]
//           A2  [ C ]  [ D ]
//
// A clip of another track inside s..e would end up over its neighbours, so it refuses.
TimelineDocument deleteTimelineGap(const TimelineDocument& document, const TimelineGap& gap) {
    const auto& clips = document.clips();
    if (trackById(document, gap.trackId).locked) throw FormatError("Cette piste est verrouillée.");
    // A reversed, zero-length or negative stretch fails in the same way as one that has since been
    // filled.
    const bool stillEmpty = gap.startMs >= 0 && gap.startMs < gap.endMs &&
                            std::none_of(clips.begin(), clips.end(), [&](const TimelineClip& clip) {
                                return clip.trackId == gap.trackId && overlaps(clip, gap.startMs, gap.endMs);
                            });
    // A selection kept from before an edit may no longer be an empty stretch of its track.
    if (!stillEmpty) throw std::invalid_argument("the selected gap is no longer empty");
    const bool otherTrackInside = std::any_of(clips.begin(), clips.end(), [&](const TimelineClip& clip) {
        return clip.trackId != gap.trackId && overlaps(clip, gap.startMs, gap.endMs);
    });
    if (otherTrackInside) {
        throw FormatError(
            "Un clip d’une autre piste occupe ce vide : déplacez-le avant de supprimer le vide.");
    }
    // Only locked tracks with something to move stand in the way; one whose clips all lie before
    // the gap does not.
    const bool lockedAfter = std::any_of(clips.begin(), clips.end(), [&](const TimelineClip& clip) {
        return clip.atMs >= gap.endMs && trackById(document, clip.trackId).locked;
    });
    if (lockedAfter) throw FormatError("Déverrouillez les pistes avant de supprimer ce vide.");
    const std::int64_t length = gap.endMs - gap.startMs;
    return copyTimelineWith(
        document, {.clips = clips.transformed([&](const TimelineClip& clip) -> std::optional<TimelineClip> {
            // The checks above leave no clip reaching into the gap, so what starts before its end
            // belongs to the part that stays. For a gap of 2000-3500, a clip at 5000 moves to
            // 3500.
            if (clip.atMs < gap.endMs) return std::nullopt;
            return copyClipWith(clip, {.atMs = clip.atMs - length});
        })});
}

TimelineDocument razorCut(const TimelineDocument& document, std::string_view clipId, std::int64_t offsetMs,
                          bool allTracks) {
    const std::int64_t time = clipById(document, clipId).atMs + offsetMs;
    return allTracks ? splitClipsAtPlayhead(document, time) : splitClipAtPlayhead(document, clipId, time);
}

}  // namespace kavro
