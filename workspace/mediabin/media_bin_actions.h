#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "document/project_asset.h"
#include "workspace/editor/editor_controller.h"
#include "workspace/mediabin/media_bin_host.h"

namespace kavro {

// The bin's actions on an editor. Each change of the bin is one edit through the gate, undone in one
// step, and ignored while editing is not allowed.

EditOutcome moveAssetToFolder(EditorController& editor, const std::string& itemId, const QString& folderId);
EditOutcome renameMediaItemInBin(EditorController& editor, const std::string& itemId, const QString& label);
EditOutcome removeMediaFromProject(EditorController& editor, const std::string& itemId);

// A folder "Nouveau dossier" under the open folder. Its id when the edit added it, so that the bin
// can rename it in place.
std::optional<std::string> createMediaFolderInBin(EditorController& editor);
EditOutcome removeMediaFolderFromBin(EditorController& editor, const std::string& folderId);

void openMediaFolder(EditorController& editor, const std::string& folderId);
// The open folder's parent, the root from a top-level folder or a folder that no longer exists.
void openParentFolder(EditorController& editor);

// The tile's primary action: a clip of the item at the playhead on the first unlocked track of its
// kind (audio tracks for sound, video tracks otherwise). Nothing without such a track or while
// editing is not allowed.
void placeBinItemOnTimeline(EditorController& editor, const ProjectAsset& item);

// What the item menu's choice does: relink, rename (asking the name), remove (asking first when clips
// use the item), or a move to the folder whose id it is ("" for the root).
void handleMediaItemMenuChoice(EditorController& editor, const std::shared_ptr<MediaBinHost>& host,
                               const ProjectAsset& item, const QString& value);

}  // namespace kavro
