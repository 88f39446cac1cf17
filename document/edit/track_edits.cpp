/*
 * Edits a document at the level of whole tracks by building a changed copy from filtered or
 * transformed lists. The document passed in is left as it was, and parts not named in the changes
 * carry over.
 */
#include "document/edit/track_edits.h"

#include <algorithm>

#include "document/edit/edit_support.h"
#include "document/format_error.h"

namespace kavro {

// The lock is tested first, so a locked track that is also the last one gives the unlocking
// message. An unknown id already fails in trackById, before either refusal.
TimelineDocument deleteTrack(const TimelineDocument& document, std::string_view trackId) {
    if (trackById(document, trackId).locked)
        throw FormatError("Déverrouillez cette piste avant de la retirer.");
    if (document.tracks().size() == 1) throw FormatError("Conservez au moins une piste.");
    const std::string id(trackId);
    // Clips and track leave in a single change, so no document is built with clips pointing at a
    // track that is gone.
    return copyTimelineWith(document, DocumentChanges{
                                          .clips = document.clips().filtered(
                                              [&id](const TimelineClip& clip) { return clip.trackId != id; }),
                                          .tracks = document.tracks().filtered(hasDifferentId(id)),
                                      });
}

std::size_t clipCountOnTrack(const TimelineDocument& document, std::string_view trackId) {
    return static_cast<std::size_t>(
        std::count_if(document.clips().begin(), document.clips().end(), isClipInLane(std::string(trackId))));
}

TimelineDocument replaceTrackIn(const TimelineDocument& document, const TimelineTrack& track) {
    const SharedList<TimelineTrack> tracks =
        document.tracks().transformed([&track](const TimelineTrack& old) -> std::optional<TimelineTrack> {
            // An empty result keeps the old record. The lock is not consulted, which is what
            // allows a locked track to be replaced by its unlocked self.
            if (old.id != track.id) return std::nullopt;
            return track;
        });
    return copyTimelineWith(document, DocumentChanges{.tracks = tracks});
}

}  // namespace kavro
