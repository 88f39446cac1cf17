/*
 * Selects what the bin lists for one folder by scanning the document's folders and items, and
 * resolves an item's file on disk. The result holds copies, so it stays valid when the document
 * changes later.
 */
#include "workspace/mediabin/media_bin_contents.h"

#include <QFileInfo>

namespace kavro {

QString MediaBinContents::title() const {
    return openFolder ? QString::fromStdString(openFolder->label) : QStringLiteral("Tous les médias");
}

MediaBinContents mediaBinContents(const TimelineDocument& document, const QString& openFolderId) {
    MediaBinContents contents;
    const std::string wanted = openFolderId.toStdString();
    for (const MediaFolder& folder : document.folders()) {
        if (!wanted.empty() && folder.id == wanted) contents.openFolder = folder;
    }
    // An unknown id falls back to the root, so the loops below compare with the root's empty id
    // rather than the stale one.
    const std::string shown = contents.openFolder ? wanted : std::string();
    for (const MediaFolder& folder : document.folders()) {
        if (folder.parent == shown) contents.folders.push_back(folder);
    }
    for (const ProjectAsset& item : document.assets()) {
        if (item.folder == shown) contents.items.push_back(item);
    }
    return contents;
}

std::optional<QString> mediaFileOf(const MediaPaths& paths, const ProjectAsset& item) {
    const auto found = paths.constFind(QString::fromStdString(item.id));
    // The disk is asked on each call, so a file deleted since is noticed.
    if (found == paths.constEnd() || !QFileInfo(*found).isFile()) return std::nullopt;
    return *found;
}

}  // namespace kavro
