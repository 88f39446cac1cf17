#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "document/timeline_document.h"
#include "workspace/session/local_save_queue.h"

namespace kavro {

// What the bin shows of one folder, in document order.
struct MediaBinContents {
    std::optional<MediaFolder> openFolder;  // none: the root ("Tous les médias")
    std::vector<MediaFolder> folders;       // whose parent is the open folder
    std::vector<ProjectAsset> items;        // whose folder is the open folder

    // The open folder's label, or "Tous les médias".
    QString title() const;
};

// The folder with that id, or the root when there is none (the root itself, or a folder that an undo
// removed meanwhile).
MediaBinContents mediaBinContents(const TimelineDocument& document, const QString& openFolderId);

// The item's file, or none when the project knows no file for it or the file is gone from the disk.
std::optional<QString> mediaFileOf(const MediaPaths& paths, const ProjectAsset& item);

}  // namespace kavro
