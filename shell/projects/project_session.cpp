/*
 * Holds an open cloud project: its document, undo history, local copy and revision. An edit raises
 * changeCounter_ and restarts the timer; when it fires, the content is written to disk as pending,
 * sent to the backend, then written again with the new revision. Comparing the counter taken at
 * the start with the current one tells whether edits arrived meanwhile. A conflict, read-only
 * state or revision 0 stops cloud saves. Continuations are bound to the session object, so its
 * state changes on its own thread.
 */
#include "shell/projects/project_session.h"

#include <cmath>
#include <stdexcept>

#include <QJsonDocument>

#include "backend/protocol/rpc_wire.h"
#include "document/timeline_json_reader.h"
#include "shell/projects/project_procedures.h"

namespace kavro {
namespace {

const QString kStatusSynchronised = "Projet synchronisé";
const QString kStatusChanged = "Modifications à enregistrer";
const QString kStatusNewerPending = "Nouvelle modification en attente";
const QString kStatusSaveConflict = "Conflit de versions : votre copie locale est conservée.";
const QString kStatusCloudDown = "Cloud indisponible — copie locale conservée si enregistrée.";
const QString kStatusLoadConflict = "Conflit : copie locale conservée. Rechargez pour comparer.";
const QString kStatusRestored = "Copie locale récupérée — enregistrer pour synchroniser.";
const QString kStatusLoadFailed = "Chargement impossible. Fermez et réessayez.";

// Accepts whole numbers up to 9.0e15 in size, a range in which a double still holds each integer
// exactly. 12.5 is refused because its floor is 12, and a missing value because it is not a
// number.
std::int64_t integerOf(const QJsonValue& value) {
    const double number = value.toDouble(NAN);
    if (!value.isDouble() || std::floor(number) != number || std::abs(number) > 9.0e15) {
        throw std::runtime_error("not an integer");
    }
    return static_cast<std::int64_t>(number);
}

TimelineDocument documentOf(const QJsonValue& timeline) {
    if (!timeline.isObject()) {
        throw std::runtime_error("the timeline is not an object");
    }
    const QByteArray text = QJsonDocument(timeline.toObject()).toJson(QJsonDocument::Compact);
    return decodeTimelineJson(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
}

// Called from the constructor's initialiser list, so without a signed-in user no session comes
// into being.
QString signedInUser(const BackendClient& backend) {
    const auto userId = backend.currentUserId();
    if (!userId) {
        throw std::runtime_error("nobody is signed in");
    }
    return *userId;
}

// Entries of the local copy replace those already held under the same id; other ids are kept. A
// copy without "paths" arrives as null and throws.
void mergePaths(MediaPaths& into, const Json& paths) {
    if (!paths.is_object()) {
        throw std::runtime_error("the local paths are not an object");
    }
    for (const auto& [id, path] : paths.items()) {
        if (!path.is_string()) {
            throw std::runtime_error("a local path is not a string");
        }
        into[id] = path.get<std::string>();
    }
}

}  // namespace

// Starts with an empty document. The user id is fixed here and then decides both the local folder
// and, on loading, whether the project is read-only.
ProjectSession::ProjectSession(BackendClient& backend, QString supportFolder, QString workspaceId, QString projectId,
                               int saveDelayMs, QObject* parent)
    : QObject(parent), backend_(backend), supportFolder_(std::move(supportFolder)),
      ids_{signedInUser(backend), std::move(workspaceId), std::move(projectId)},
      document_(buildTimelineDocument({})) {
    saveTimer_.setSingleShot(true);
    saveTimer_.setInterval(saveDelayMs);
    connect(&saveTimer_, &QTimer::timeout, this, &ProjectSession::runScheduledCloudSave);
}

void ProjectSession::notifySessionListeners() {
    if (!disposed_) {
        emit changed();
    }
}

// A blocked edit is dropped without a signal. When recording, the document as it was before the
// change goes on the undo stack and the redo stack is emptied, since its entries no longer follow
// from the new state; otherwise both stacks stay as they are.
void ProjectSession::commitDocumentChange(const TimelineDocument& document, bool record) {
    if (isEditingBlocked()) {
        return;
    }
    if (record) {
        undoStack_.push_back(document_);
        redoStack_.clear();
    }
    document_ = document;
    // The counter has to move with each accepted change: a save in flight recognises newer content
    // by it alone.
    ++changeCounter_;
    unsynced_ = true;
    statusText_ = kStatusChanged;
    notifySessionListeners();
    // Starting a running timer begins its delay again, so a burst of edits leads to one save after
    // the last of them.
    restartSaveTimer();
}

// Revision, document and paths are copied when the write is queued, so callers must set revision_
// first. The counter is taken at the same moment and recorded only if the write succeeds; edits
// made while it waits do not count as saved.
QFuture<void> ProjectSession::saveLocalCopy(bool pending) {
    const std::int64_t counter = changeCounter_;
    auto write = [folder = supportFolder_, ids = ids_, revision = revision_, document = document_,
                  paths = mediaPaths_, pending] { writeLocalProjectCopy(folder, ids, revision, document, paths, pending); };
    return saveQueue_.enqueue(std::move(write)).then(this, [this, counter] { lastSavedCounter_ = counter; });
}

QFuture<void> ProjectSession::startOrJoinCloudSave() {
    return cloudSave_.join(this, [this] { return saveProjectToCloud(); });
}

void ProjectSession::runScheduledCloudSave() { startOrJoinCloudSave(); }

QFuture<void> ProjectSession::loadProjectFromCloud() {
    return callLoadProjectRpc(backend_, ids_.workspaceId, ids_.projectId)
        .then(this, [this](const QJsonObject& result) { applyLoadedProject(result); })
        .then(this, [this](QFuture<void> loaded) {
            try {
                loaded.waitForFinished();
            } catch (...) {
                // Fields set before the failure may remain, but either of these two values is
                // enough to keep saveProjectToCloud from sending them.
                readOnly_ = true;
                revision_ = 0;
                statusText_ = kStatusLoadFailed;
            }
            busy_ = false;
            notifySessionListeners();
        });
}

// Takes the cloud's state first, then lays the local copy over it. Any throw here ends in the
// failure branch of loadProjectFromCloud.
void ProjectSession::applyLoadedProject(const QJsonObject& result) {
    revision_ = integerOf(result[wire::kRevision]);
    if (!result[wire::kName].isString()) {
        throw std::runtime_error("the project has no name");
    }
    name_ = result[wire::kName].toString();
    readOnly_ = result[wire::kCreatedBy].toString() != ids_.userId;
    document_ = documentOf(result[wire::kTimeline]);

    if (const auto local = readLocalProjectCopy(supportFolder_, ids_)) {
        // Paths are taken from the local copy even when its document is not used.
        mergePaths(mediaPaths_, local->value("paths", Json()));
        const Json pending = local->value("pending", Json());
        if (!pending.is_boolean()) {
            throw std::runtime_error("the local copy has no pending flag");
        }
        // A pending copy of a project the user may not save is ignored, and the cloud's document
        // stays.
        if (pending.get<bool>() && !readOnly_) {
            document_ = parseProjectTimeline(local->value("timeline", Json()));
            unsynced_ = true;
            // The restored content came from disk, so it counts as saved locally though not in the
            // cloud.
            lastSavedCounter_ = changeCounter_;
            const Json localRevision = local->value("revision", Json());
            if (!localRevision.is_number_integer()) {
                throw std::runtime_error("the local copy has no revision");
            }
            // With a pending copy based on revision 4, a cloud revision of 4 restores it for
            // saving, while 5 marks a conflict and blocks the save.
            conflict_ = localRevision.get<std::int64_t>() != revision_;
        }
    }
    // The conflict is tested first because a conflicting copy is unsynced as well.
    statusText_ = conflict_ ? kStatusLoadConflict : unsynced_ ? kStatusRestored : kStatusSynchronised;
}

QFuture<void> ProjectSession::saveProjectToCloud() {
    if (!unsynced_ || readOnly_ || conflict_ || revision_ == 0) {
        return QtFuture::makeReadyFuture();
    }
    cloudSaveInFlight_ = true;
    // Both are taken together before any waiting, so the counter describes exactly the document
    // that is sent.
    const TimelineDocument document = document_;
    const std::int64_t counter = changeCounter_;

    // The content about to be sent is on disk first.
    QFuture<void> sent =
        saveLocalCopy(true)
            .then(this,
                  [this, document] {
                      return callSaveProjectRpc(backend_, ids_.workspaceId, ids_.projectId, revision_, document);
                  })
            .unwrap()
            .then(this,
                  [this, counter](const QJsonObject& result) {
                      // The new revision must be in place before the next local copy is queued. A
                      // copy still pending on the old one would look like a conflict at the next
                      // load.
                      revision_ = integerOf(result[wire::kRevision]);
                      // If the save began at counter 7 and an edit made it 8, the session stays
                      // unsynced and the copy is written as pending again.
                      unsynced_ = changeCounter_ != counter;
                      return saveLocalCopy(unsynced_).then(
                          this, [this] { statusText_ = unsynced_ ? kStatusNewerPending : kStatusSynchronised; });
                  })
            .unwrap();

    return sent
        .then(this,
              [this, counter](QFuture<void> done) {
                  try {
                      done.waitForFinished();
                  } catch (const std::exception& error) {
                      // The code is searched for in the error's text; other failures are treated
                      // as the cloud being unavailable.
                      const bool versionConflict = QString::fromUtf8(error.what()).contains(wire::kVersionConflictCode);
                      // The last content survives on disk, marked pending, whatever the failure.
                      return saveLocalCopy(true).then(this, [this, versionConflict, counter](QFuture<void>) {
                          failCloudSave(versionConflict, counter);
                      });
                  }
                  finishCloudSave(counter);
                  return QtFuture::makeReadyFuture();
              })
        .unwrap();
}

void ProjectSession::failCloudSave(bool versionConflict, std::int64_t counter) {
    if (versionConflict) {
        conflict_ = true;
        statusText_ = kStatusSaveConflict;
    } else {
        statusText_ = kStatusCloudDown;
    }
    finishCloudSave(counter);
}

// Reached after success and failure alike. The timer restarts only for edits newer than the save:
// with 7 sent and 8 current it does, but a failed save without a newer edit waits for the next
// change or call.
void ProjectSession::finishCloudSave(std::int64_t counter) {
    cloudSaveInFlight_ = false;
    notifySessionListeners();
    if (unsynced_ && !conflict_ && changeCounter_ != counter && !disposed_) {
        restartSaveTimer();
    }
}

// A save may end after dispose, and must not start the timer again.
void ProjectSession::restartSaveTimer() {
    if (!disposed_) {
        saveTimer_.start();
    }
}

// The answer is checked before anything is queued, so a malformed one leaves the local copy
// untouched. The write shares the session's queue and therefore follows the writes already waiting
// there.
QFuture<void> ProjectSession::keepCloudVersion() {
    return callLoadProjectRpc(backend_, ids_.workspaceId, ids_.projectId)
        .then(this,
              [this](const QJsonObject& result) {
                  auto write = [folder = supportFolder_, ids = ids_, revision = integerOf(result[wire::kRevision]),
                                document = documentOf(result[wire::kTimeline]), paths = mediaPaths_] {
                      writeLocalProjectCopy(folder, ids, revision, document, paths, false);
                  };
                  return saveQueue_.enqueue(std::move(write));
              })
        .unwrap();
}

// A save already under way still runs to its end while the object exists; it just no longer
// signals or schedules another.
void ProjectSession::dispose() {
    disposed_ = true;
    saveTimer_.stop();
    disconnect(this, &ProjectSession::changed, nullptr, nullptr);
}

}  // namespace kavro
