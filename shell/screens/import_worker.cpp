/*
 * Carries one video through a chain of asynchronous steps, each started by the end of the one
 * before. registerImportedVideo() covers the way up to the first local copy;
 * saveImportedProjectToCloud() takes over from there and leads to done whether or not the cloud
 * accepts the save. The data gathered up to the first copy lives in one shared Import record that
 * the steps capture.
 */
#include "shell/screens/import_worker.h"

#include <QFileInfo>
#include <QPointer>

#include "document/edit/clip_placement.h"
#include "document/format_error.h"
#include "document/timeline_document.h"
#include "media/probe/create_asset_from_file.h"
#include "shell/imports/import_video_path.h"
#include "shell/projects/local_copy_writer.h"
#include "shell/projects/project_procedures.h"
#include "workspace/session/local_save_queue.h"

namespace kavro {

QString importedProjectName(const QString& filePath) {
    // Only the last suffix goes: "trip.day1.mp4" becomes "trip.day1".
    return QFileInfo(filePath).completeBaseName().left(kMaxImportedProjectName);
}

ImportWorker::ImportWorker(BackendClient& backend, QString supportFolder, QString userId, QObject* parent)
    : QObject(parent),
      backend_(backend),
      userId_(std::move(userId)),
      saveQueue_(LocalSaveQueue::create(std::make_shared<FileLocalCopyWriter>(std::move(supportFolder)))) {}

void ImportWorker::registerImportedVideo(const QString& workspaceId, const QString& path, Done done,
                                         Failed failed) {
    QString file;
    try {
        file = validateImportVideoPath(path);
    } catch (...) {
        // Reported before this method returns, so the caller has to be prepared for failed to run
        // during the call.
        return failed(std::current_exception());
    }
    struct Import {
        QString workspaceId;
        QString file;
        MediaPaths paths;
        std::optional<TimelineDocument> document;
        QJsonObject created;
    };
    // Shared because the steps run after this method has returned. document stays empty until the
    // media item is known; the later steps dereference it, so they must not run before that.
    auto import = std::make_shared<Import>(Import{workspaceId, file, {}, std::nullopt, {}});
    createAssetFromFile(file, QFileInfo(file).fileName())
        .then(this,
              [this, import](const ProjectAsset& asset) {
                  // Tested before the project is created, so a file without video leaves no empty
                  // project in the workspace. The FormatError reaches failed, and the import host
                  // shows its text.
                  if (asset.kind != ClipKind::video)
                      throw FormatError("La vidéo ne contient aucune piste vidéo lisible.");
                  import->document = addAssetToTimeline(buildTimelineDocument({}), asset);
                  import->paths.insert(QString::fromStdString(asset.id), import->file);
                  // This returns a future inside the continuation's own future, hence the
                  // unwrap(): the next step receives the reply itself.
                  return createWorkspaceProject(backend_, import->workspaceId,
                                                importedProjectName(import->file));
              })
        .unwrap()
        .then(this,
              [this, import, done](const QJsonObject& created) {
                  // The local copy and the cloud save need both values. isDouble() holds for whole
                  // JSON numbers too.
                  if (!created.value("id").isString() || !created.value("revision").isDouble())
                      throw std::runtime_error("the created project lacks its id or revision");
                  import->created = created;
                  const QString projectId = created.value("id").toString();
                  const qint64 revision = created.value("revision").toInteger();
                  // Each local copy is on disk before the next step: the editor that opens the project
                  // next reads it, and a copy still being written would look like a conflict.
                  QPointer<ImportWorker> self(this);
                  // The callback's argument is ignored: the cloud save follows whatever the write
                  // reports, as long as the worker still exists.
                  saveQueue_->queueLocalSave({userId_, import->workspaceId, projectId, revision,
                                              *import->document, import->paths, true},
                                             [self, import, done](const std::optional<QString>&) {
                                                 if (self)
                                                     self->saveImportedProjectToCloud(
                                                         import->workspaceId, import->created,
                                                         *import->document, import->paths, done);
                                             });
              })
        .onFailed(this, [failed] { failed(std::current_exception()); });
}

// A failed cloud save is no failure of the import: the project keeps its first revision.
void ImportWorker::saveImportedProjectToCloud(const QString& workspaceId, QJsonObject created,
                                              const TimelineDocument& document, const MediaPaths& paths,
                                              Done done) {
    const QString projectId = created.value("id").toString();
    callSaveProjectRpc(backend_, workspaceId, projectId, created.value("revision").toInteger(), document)
        .then(
            this,
            [this, workspaceId, created, document, paths, projectId, done](const QJsonObject& saved) mutable {
                // With revision 1 created and 2 returned by the save, the second copy and done
                // both carry 2. onFailed() holds its own copy of the map, which still says 1.
                created["revision"] = saved.value("revision").toInteger();
                saveQueue_->queueLocalSave({userId_, workspaceId, projectId,
                                            created.value("revision").toInteger(), document, paths, false},
                                           [created, done](const std::optional<QString>&) { done(created); });
            })
        .onFailed(this, [created, done] { done(created); });
}

}  // namespace kavro
