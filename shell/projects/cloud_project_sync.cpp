/*
 * Moves a project between the cloud, its local copy on disk and the open session. Loading decodes
 * the server's answer and reads the local copy on a worker thread, then hands the result to the
 * session on its own thread. Saving sends the document with its base revision and sorts the reply
 * into accepted, conflict or failed. Taking over the cloud version writes it to the local copy
 * through the session's queue. Malformed data throws in the helpers, and each path turns that into
 * a failed load, save or future.
 */
#include "shell/projects/cloud_project_sync.h"

#include <QJsonDocument>
#include <QPromise>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "document/timeline_json_reader.h"
#include "platform/protocol/rpc_wire.h"
#include "shell/projects/local_copy_writer.h"
#include "shell/projects/local_project_copy.h"
#include "shell/projects/project_procedures.h"

namespace kavro {
namespace {

// JSON numbers arrive as doubles, so 12.0 is taken as 12 while 12.5 is refused. The limit lies
// below 2^53, up to which a double holds every whole number exactly, and keeps the cast in range.
std::int64_t integerOf(const QJsonValue& value) {
    const double number = value.toDouble(NAN);
    if (!value.isDouble() || std::floor(number) != number || std::abs(number) > 9.0e15) {
        throw std::runtime_error("not an integer");
    }
    return static_cast<std::int64_t>(number);
}

TimelineDocument documentOf(const QJsonValue& timeline) {
    // toObject would turn anything else into an empty object, and the error would be lost.
    if (!timeline.isObject()) {
        throw std::runtime_error("the timeline is not an object");
    }
    // The decoder reads text, so the object is written out again; the view passed on borrows these
    // bytes, which live until the decoder returns.
    const QByteArray text = QJsonDocument(timeline.toObject()).toJson(QJsonDocument::Compact);
    return decodeTimelineJson(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
}

LocalCopyIds idsOf(const ProjectSession& session) {
    return {session.userId(), session.workspaceId(), session.projectId()};
}

// One entry of the wrong type rejects the whole map; an empty object is valid and gives no paths.
MediaPaths localPathsOf(const Json& paths) {
    if (!paths.is_object()) {
        throw std::runtime_error("the local paths are not an object");
    }
    MediaPaths read;
    for (const auto& [id, path] : paths.items()) {
        if (!path.is_string()) {
            throw std::runtime_error("a local path is not a string");
        }
        read.insert(QString::fromStdString(id), QString::fromStdString(path.get<std::string>()));
    }
    return read;
}

// What the local copy of a loaded project adds to it: its media paths, and its content when the
// cloud never accepted it.
void readLocalCopyInto(LoadedProject& project, const Json& local) {
    // A missing "paths" becomes null here, which localPathsOf refuses, so a copy without it fails
    // the load instead of passing for one without media.
    project.localPaths = localPathsOf(local.value("paths", Json()));
    const Json pending = local.value("pending", Json());
    const Json localRevision = local.value("revision", Json());
    // Both are required even when nothing is pending, so a damaged copy is noticed in either case.
    if (!pending.is_boolean() || !localRevision.is_number_integer()) {
        throw std::runtime_error("the local copy lacks its pending flag or revision");
    }
    // The revision kept with the content is the local copy's own, which may differ from the one
    // just loaded from the cloud. Without pending content the local timeline is not even parsed.
    if (pending.get<bool>()) {
        project.pendingCopy = PendingLocalCopy{parseProjectTimeline(local.value("timeline", Json())),
                                               localRevision.get<std::int64_t>()};
    }
}

LoadedProject readLoadedProject(const LocalCopyIds& ids, const QJsonObject& result,
                                const QString& supportFolder) {
    // Only the name is checked here: a missing creator becomes an empty string, while a bad
    // revision or timeline throws in its helper.
    if (!result[wire::kName].isString()) {
        throw std::runtime_error("the project has no name");
    }
    LoadedProject project{integerOf(result[wire::kRevision]),
                          result[wire::kName].toString(),
                          result[wire::kCreatedBy].toString(),
                          documentOf(result[wire::kTimeline]),
                          {},
                          std::nullopt};
    // No local copy is normal and leaves the paths empty and nothing pending; one that cannot be
    // understood throws and fails the whole load.
    if (const auto local = readLocalProjectCopy(supportFolder, ids)) {
        readLocalCopyInto(project, *local);
    }
    return project;
}

CloudSaveAnswer saveAnswerOf(const QFuture<QJsonObject>& reply) {
    try {
        // result() throws the error of a failed call again, and a reply without a usable revision
        // throws in integerOf, so both end in the handler below.
        return {CloudSaveOutcome::accepted, integerOf(reply.result()[wire::kRevision])};
    } catch (const std::exception& error) {
        // The conflict is recognised by its code inside the error text; everything else counts as
        // a plain failure, with 0 in place of a revision.
        const bool conflict = QString::fromUtf8(error.what()).contains(wire::kVersionConflictCode);
        return {conflict ? CloudSaveOutcome::versionConflict : CloudSaveOutcome::failed, 0};
    }
}

}  // namespace

BackendCloudProjectSaver::BackendCloudProjectSaver(BackendClient& backend) : backend_(backend) {}

void BackendCloudProjectSaver::sendProjectSave(const CloudSaveRequest& request, CloudSaveAnswered answered) {
    // The continuation takes the future rather than its value, so it also runs when the call
    // failed and the caller still gets an answer.
    callSaveProjectRpc(backend_, request.workspaceId, request.projectId, request.baseRevision,
                       request.document)
        .then(&replies_, [answered = std::move(answered)](QFuture<QJsonObject> reply) {
            answered(saveAnswerOf(reply));
        });
}

// Puts together a session that saves locally below supportFolder and remotely through the backend.
// It loads nothing: loadProjectFromCloud does that afterwards.
std::unique_ptr<ProjectSession> makeCloudProjectSession(BackendClient& backend, const QString& supportFolder,
                                                        const QString& workspaceId, const QString& projectId,
                                                        std::unique_ptr<OneShotTimer> saveTimer) {
    ProjectSessionSetup setup;
    setup.saveTimer = std::move(saveTimer);
    setup.workspaceId = workspaceId;
    setup.projectId = projectId;
    // Read once, when the session is made; together with the workspace and project ids it picks
    // the local copy that belongs to this user.
    setup.signedInUserId = backend.currentUserId();
    setup.localCopies = std::make_shared<FileLocalCopyWriter>(supportFolder);
    setup.cloudSaver = std::make_shared<BackendCloudProjectSaver>(backend);
    return std::make_unique<ProjectSession>(std::move(setup));
}

QFuture<void> loadProjectFromCloud(ProjectSession& session, BackendClient& backend,
                                   const QString& supportFolder) {
    // The answer is decoded and the local copy read off the UI thread: a slow disk does not freeze
    // the window; only the session's own change comes back to it.
    return callLoadProjectRpc(backend, session.workspaceId(), session.projectId())
        .then(QtFuture::Launch::Async,
              [ids = idsOf(session), supportFolder](const QJsonObject& answer) {
                  // The ids and the folder were copied into this step, so the worker never touches
                  // the session. The shared pointer spares a copy of the whole project when the
                  // next step calls result().
                  return std::make_shared<LoadedProject>(readLoadedProject(ids, answer, supportFolder));
              })
        .then(&session, [&session](QFuture<std::shared_ptr<LoadedProject>> loaded) {
            try {
                // A failed call, an unreadable answer or a bad local copy is thrown again by
                // result(), so every failure ends in failLoad and the session does not stay
                // loading. An exception from finishLoad itself is treated the same way.
                session.finishLoad(*loaded.result());
            } catch (...) {
                session.failLoad();
            }
        });
}

// Fetches the cloud's project again and replaces the local copy with it, keeping the session's
// media paths. The returned future finishes only once the copy is written, and carries the error
// if the call, the decoding or the write failed.
QFuture<void> keepCloudVersion(ProjectSession& session, BackendClient& backend) {
    return callLoadProjectRpc(backend, session.workspaceId(), session.projectId())
        .then(&session,
              [&session](const QJsonObject& result) {
                  // Through the session's queue, after any write still waiting.
                  auto written = std::make_shared<QPromise<void>>();
                  written->start();
                  // Built before anything is queued: if the revision or timeline is unusable, this
                  // throws and the existing local copy stays as it is.
                  LocalCopyRequest request{session.userId(),
                                           session.workspaceId(),
                                           session.projectId(),
                                           integerOf(result[wire::kRevision]),
                                           documentOf(result[wire::kTimeline]),
                                           session.mediaPaths(),
                                           false};
                  session.saveQueue()->queueLocalSave(
                      request, [written](const std::optional<QString>& failure) {
                          if (failure) {
                              // Setting the exception does not end the future; finish below is
                              // needed after a failure as well as after a success.
                              written->setException(
                                  std::make_exception_ptr(std::runtime_error(failure->toStdString())));
                          }
                          written->finish();
                      });
                  // The step returns a future of its own, which unwrap flattens, so the caller
                  // waits for the write and not just for the answer of the call.
                  return written->future();
              })
        .unwrap();
}

}  // namespace kavro
