#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "document/timeline_document.h"

namespace kavro {

// The media bin's edits: pure functions from a document to the next one, or a FormatError with the
// user's message. Media files on disk are never touched. They change the media items and folders;
// only the removal of a media item touches the clips:
//
//   before:  V1 [= m =][= x =][= m =]        removeAssetEdit(m):  V1       [= x =]

// The item rebuilt by the media-item reader with the new label, so the reader's checks apply to it.
TimelineDocument renameMediaItem(const TimelineDocument& document, std::string_view itemId,
                                 const std::string& newLabel);

// The item's clips removed one by one (their transitions reset), then the item itself; refused with
// "Ce média est utilisé sur une piste verrouillée." when one of its clips is on a locked track.
TimelineDocument removeAssetEdit(const TimelineDocument& document, std::string_view itemId);

// Every item with that id put in the folder ("" for the root).
TimelineDocument moveAssetToFolderEdit(const TimelineDocument& document, std::string_view itemId,
                                       const std::string& folderId);

// A folder "Nouveau dossier" with a new id appended under `parentId` ("" for the root).
TimelineDocument addMediaFolder(const TimelineDocument& document, const std::string& parentId);

// Whether `name` renames the folder: not blank once trimmed, and not its label as it stands.
// Confirming the name as it stands is no edit, so nothing to undo.
bool renamesMediaFolder(const TimelineDocument& document, std::string_view folderId, const std::string& name);

// The folder's label, trimmed of white space; id and parent stay.
TimelineDocument renameMediaFolder(const TimelineDocument& document, std::string_view folderId,
                                   const std::string& name);

// The folder dropped; its sub-folders and media items go to its parent. Nothing else is deleted.
TimelineDocument removeMediaFolder(const TimelineDocument& document, std::string_view folderId);

// How many clips of the document play the item.
std::size_t clipsUsingItem(const TimelineDocument& document, std::string_view itemId);

}  // namespace kavro
