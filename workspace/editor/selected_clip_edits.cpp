/*
 * Builds commands that hold the selected id by value and look it up in the document they are run
 * on. The selection is checked inside the command, so a missing one throws when the command runs,
 * not when it is built.
 */
#include "workspace/editor/selected_clip_edits.h"

#include "document/edit/clip_split_delete.h"
#include "document/format_error.h"

namespace kavro {
namespace {

const std::string& requireSelection(const std::optional<std::string>& clipId, const char* message) {
    if (!clipId) throw FormatError(message);
    // The reference leads into the caller's optional, here the lambda's own capture, so it stays
    // valid while the command runs.
    return *clipId;
}

}  // namespace

EditCommand splitSelectedClipEdit(std::optional<std::string> selectedClipId, std::int64_t playheadMs) {
    return [selectedClipId = std::move(selectedClipId), playheadMs](const TimelineDocument& current) {
        const std::string& clipId = requireSelection(selectedClipId,
                                                     "Sélectionnez d’abord une vidéo dans la timeline, puis "
                                                     "placez la tête de lecture à l’intérieur du clip.");
        return splitClipAtPlayhead(current, clipId, playheadMs);
    };
}

EditCommand deleteSelectedClipEdit(std::optional<std::string> selectedClipId) {
    return [selectedClipId = std::move(selectedClipId)](const TimelineDocument& current) {
        return removeClipById(
            current,
            requireSelection(selectedClipId, "Sélectionnez d’abord le clip ou le texte à supprimer."));
    };
}

}  // namespace kavro
