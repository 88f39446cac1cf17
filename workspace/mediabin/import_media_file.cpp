/*
 * Imports a media file in two stages: the file is read through a future, then the new item is
 * committed in the session's thread. The session is marked busy before the read, and a refused
 * commit or an exception on the way ends in failImport(), which reports the failure and yields no
 * id.
 */
#include "workspace/mediabin/import_media_file.h"

#include <QPointer>

#include "document/edit/clip_placement.h"
#include "media/probe/create_asset_from_file.h"
#include "media/tools/future_outcome.h"

namespace kavro {
namespace {

using ImportedId = std::optional<std::string>;

const QString kUnreadableMedia = QStringLiteral("Vidéo illisible ou durée non prise en charge.");

ImportedId failImport(ProjectSession& session) {
    session.failMediaImport(kUnreadableMedia);
    return std::nullopt;
}

// Adds the item to the current document; the path is known before the commit so that listeners of
// the commit see the item's file.
ImportedId commitImportedItem(ProjectSession& session, const ProjectAsset& item, const QString& path,
                              bool placeClip) {
    const TimelineDocument next =
        addAssetToTimeline(session.document(), item, std::nullopt, std::nullopt, placeClip);
    const QString id = QString::fromStdString(item.id);
    session.setMediaPath(id, path);
    session.setBusy(false);
    if (!session.commitDocumentChange(next)) {
        // A refused commit leaves no item, so its path entry is taken back as well.
        session.removeMediaPath(id);
        return failImport(session);
    }
    return item.id;
}

}  // namespace

QFuture<ImportedId> importMediaFileIntoProject(ProjectSession& session, const QString& path,
                                               const QString& label, const QString& folder, bool placeClip) {
    // Tested before busy is set, so a blocked session keeps its state.
    if (session.isBlocked()) return readyFuture<ImportedId>(std::nullopt);
    session.setBusy(true);
    session.notifySessionListeners();
    QPointer<ProjectSession> guard(&session);
    // The session as context keeps the continuation from running once it's destroyed. If the read
    // throws, this step is skipped and onFailed() handles it.
    return createAssetFromFile(path, label)
        .then(&session,
              [guard, path, folder, placeClip](const ProjectAsset& created) -> ImportedId {
                  const ProjectAsset item = copyAssetWith(created, folder.toStdString());
                  try {
                      return commitImportedItem(*guard, item, path, placeClip);
                  } catch (...) {
                      return failImport(*guard);
                  }
              })
        .onFailed(&session, [guard]() -> ImportedId { return guard ? failImport(*guard) : std::nullopt; });
}

}  // namespace kavro
