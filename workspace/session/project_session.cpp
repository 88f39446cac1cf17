/*
 * Holds the open project's document and carries each change to disk and to the cloud. An edit,
 * undo or redo replaces the whole document, raises changeCounter_ and restarts the save timer. A
 * cloud save then runs as a chain of callbacks: write a pending local copy, send it, write the
 * local copy again to match the answer, and release the waiters. Comparing the counter with the
 * one noted at the start shows whether edits arrived meanwhile. The callbacks hold a QPointer,
 * since the session may be gone when an answer comes.
 */
#include "workspace/session/project_session.h"

#include <QPointer>
#include <stdexcept>
#include <utility>

namespace kavro {
namespace {

const QString kChangesToSave = QStringLiteral("Modifications à enregistrer");
const QString kStatusSynchronised = QStringLiteral("Projet synchronisé");
const QString kStatusNewerPending = QStringLiteral("Nouvelle modification en attente");
const QString kStatusSaveConflict = QStringLiteral("Conflit de versions : votre copie locale est conservée.");
const QString kStatusCloudDown =
    QStringLiteral("Cloud indisponible — copie locale conservée si enregistrée.");
const QString kStatusLoadConflict =
    QStringLiteral("Conflit : copie locale conservée. Rechargez pour comparer.");
const QString kStatusRestored = QStringLiteral("Copie locale récupérée — enregistrer pour synchroniser.");
const QString kStatusLoadFailed = QStringLiteral("Chargement impossible. Fermez et réessayez.");

TimelineDocument emptyDocument() { return buildTimelineDocument({}); }

}  // namespace

ProjectSession::ProjectSession(ProjectSessionSetup setup, QObject* parent)
    : QObject(parent),
      workspaceId_(std::move(setup.workspaceId)),
      projectId_(std::move(setup.projectId)),
      saveQueue_(LocalSaveQueue::create(std::move(setup.localCopies))),
      document_(emptyDocument()),
      saveTimer_(setup.saveTimer ? std::move(setup.saveTimer) : makeQtOneShotTimer()),
      cloudSaver_(std::move(setup.cloudSaver)) {
    // An empty id is refused like a missing one: the id goes into every local copy and decides
    // whether the project is read-only.
    if (!setup.signedInUserId || setup.signedInUserId->isEmpty()) {
        throw std::invalid_argument("a project session needs a signed-in user");
    }
    userId_ = *setup.signedInUserId;
}

ProjectSession::~ProjectSession() { dispose(); }

bool ProjectSession::commitDocumentChange(const TimelineDocument& document, bool record) {
    // A refused change leaves the document, history and counter as they were.
    if (isBlocked()) return false;
    if (record) {
        undoStack_.push_back(document_);
        // A new edit starts another branch, so the undone states no longer follow from it.
        redoStack_.clear();
    }
    document_ = document;
    ++changeCounter_;
    unsynced_ = true;
    statusText_ = kChangesToSave;
    documentChangeUntold_ = true;
    notifySessionListeners();
    restartSaveTimer();
    return true;
}

void ProjectSession::undoEdit() { stepHistory(undoStack_, redoStack_); }

void ProjectSession::redoEdit() { stepHistory(redoStack_, undoStack_); }

// Undo and redo mirror each other: the current document goes on one list, the last entry of the
// other becomes current, and that counts as a change like any edit.
void ProjectSession::stepHistory(std::vector<TimelineDocument>& from, std::vector<TimelineDocument>& to) {
    // Checked before the lists are touched; otherwise a change refused by commitDocumentChange
    // would already have moved a history entry.
    if (from.empty() || isBlocked()) return;
    to.push_back(document_);
    const TimelineDocument restored = std::move(from.back());
    from.pop_back();
    // Not recorded, because the lists are already updated and recording would clear the redo list.
    commitDocumentChange(restored, false);
}

void ProjectSession::restartSaveTimer() {
    if (disposed_) return;
    // Each edit pushes the save back, so a run of quick edits ends in one save after the last.
    saveTimer_->cancel();
    saveTimer_->start(kSaveDelay, [this] { startOrJoinCloudSave(); });
}

void ProjectSession::startOrJoinCloudSave(std::function<void()> done) {
    // A caller that arrives during a save joins it and is told when it ends; the timer adds an
    // empty function.
    cloudSaveWaiters_.push_back(std::move(done));
    if (cloudSaveRunning_) return;
    if (!cloudSaver_ || !hasSomethingToSave()) return releaseCloudSaveWaiters();
    cloudSaveRunning_ = true;
    beginCloudSave();
}

bool ProjectSession::hasSomethingToSave() const {
    // Revision 0 means no cloud version to build on, as after a failed load.
    return unsynced_ && !readOnly_ && !conflict_ && revision_ != 0;
}

// The content about to be sent is on disk first, marked pending.
void ProjectSession::beginCloudSave() {
    cloudSaveInFlight_ = true;
    // The document and its counter are taken together, so later edits cannot mix into this save.
    CloudSaveRun run{document_, changeCounter_};
    QPointer<ProjectSession> self(this);
    saveLocalCopy(true, [self, run](const std::optional<QString>& failure) {
        if (!self) return;
        // If the disk write fails, nothing is sent to the cloud.
        failure ? self->keepPendingAfterFailedSave(run, false) : self->sendCloudSave(run);
    });
}

void ProjectSession::sendCloudSave(CloudSaveRun run) {
    QPointer<ProjectSession> self(this);
    // Sends the content noted at the start, not document_, which may have changed during the disk
    // write.
    cloudSaver_->sendProjectSave({workspaceId_, projectId_, revision_, run.document},
                                 [self, run](const CloudSaveAnswer& answer) {
                                     if (self) self->applyCloudSaveAnswer(run, answer);
                                 });
}

void ProjectSession::applyCloudSaveAnswer(const CloudSaveRun& run, const CloudSaveAnswer& answer) {
    switch (answer.outcome) {
        case CloudSaveOutcome::accepted:
            return acceptCloudSave(run, answer.revision);
        case CloudSaveOutcome::versionConflict:
            return keepPendingAfterFailedSave(run, true);
        case CloudSaveOutcome::failed:
            return keepPendingAfterFailedSave(run, false);
    }
}

// The local copy follows the cloud; it stays pending when the document changed during the save.
void ProjectSession::acceptCloudSave(const CloudSaveRun& run, qint64 revision) {
    // Set before the local copy is queued, because the request takes its revision from here.
    revision_ = revision;
    // If the save began at counter 7 and an edit made it 8, the cloud has the older content and
    // the session stays unsynced.
    unsynced_ = changeCounter_ != run.counter;
    QPointer<ProjectSession> self(this);
    saveLocalCopy(unsynced_, [self, run](const std::optional<QString>& failure) {
        if (!self) return;
        if (failure) return self->keepPendingAfterFailedSave(run, false);
        self->statusText_ = self->unsynced_ ? kStatusNewerPending : kStatusSynchronised;
        self->endCloudSave(run);
    });
}

// The last content survives on disk, marked pending, before the status changes.
void ProjectSession::keepPendingAfterFailedSave(const CloudSaveRun& run, bool versionConflict) {
    QPointer<ProjectSession> self(this);
    saveLocalCopy(true, [self, run, versionConflict](const std::optional<QString>&) {
        if (!self) return;
        // From here hasSomethingToSave is false, so later edits are not sent over the other
        // version.
        if (versionConflict) self->conflict_ = true;
        self->statusText_ = versionConflict ? kStatusSaveConflict : kStatusCloudDown;
        self->endCloudSave(run);
    });
}

// Edits made while the save ran get their own save a delay later.
void ProjectSession::endCloudSave(const CloudSaveRun& run) {
    cloudSaveInFlight_ = false;
    notifySessionListeners();
    // A failed save without newer edits is not repeated by the timer; it waits for the next edit
    // or an explicit save.
    if (unsynced_ && !conflict_ && changeCounter_ != run.counter && !disposed_) restartSaveTimer();
    releaseCloudSaveWaiters();
}

void ProjectSession::releaseCloudSaveWaiters() {
    cloudSaveRunning_ = false;
    std::vector<std::function<void()>> waiters;
    // Swapped out first, so a waiter that asks for another save joins a fresh list and can start
    // it at once.
    waiters.swap(cloudSaveWaiters_);
    for (auto& waiter : waiters)
        if (waiter) waiter();
}

void ProjectSession::saveLocalCopy(bool pending, LocalWriteDone done) {
    // Noted now, because edits may raise the counter before the write finishes, and those are not
    // in this copy.
    const qint64 counter = changeCounter_;
    lastQueuedCounter_ = std::max(lastQueuedCounter_, counter);
    QPointer<ProjectSession> self(this);
    saveQueue_->queueLocalSave(
        {userId_, workspaceId_, projectId_, revision_, document_, mediaPaths_, pending},
        [self, counter, done = std::move(done)](const std::optional<QString>& failure) {
            if (self && !failure) self->lastSavedCounter_ = counter;
            if (done) done(failure);
        });
}

void ProjectSession::loadDocument(const TimelineDocument& document) {
    document_ = document;
    documentChangeUntold_ = true;
}

void ProjectSession::finishLoad(const LoadedProject& project) {
    revision_ = project.revision;
    name_ = project.name;
    readOnly_ = project.createdBy != userId_;
    loadDocument(project.document);
    // Paths from the load replace known ones with the same id; other entries stay.
    for (auto path = project.localPaths.begin(); path != project.localPaths.end(); ++path)
        mediaPaths_.insert(path.key(), path.value());
    // Someone else's project shows the cloud's version: a copy left here cannot be saved anyway.
    if (project.pendingCopy && !readOnly_) {
        loadDocument(project.pendingCopy->document);
        unsynced_ = true;
        // This content came from disk, so dispose need not write it again.
        lastSavedCounter_ = changeCounter_;
        lastQueuedCounter_ = std::max(lastQueuedCounter_, changeCounter_);
        // A copy based on revision 4 conflicts when the cloud is at 6; with equal revisions it can
        // still be saved.
        conflict_ = project.pendingCopy->revision != revision_;
    }
    statusText_ = conflict_ ? kStatusLoadConflict : unsynced_ ? kStatusRestored : kStatusSynchronised;
    busy_ = false;
    notifySessionListeners();
}

void ProjectSession::failLoad() {
    // Read-only and revision 0 each keep the placeholder document from being saved over the
    // project.
    readOnly_ = true;
    revision_ = 0;
    statusText_ = kStatusLoadFailed;
    busy_ = false;
    notifySessionListeners();
}

void ProjectSession::failMediaImport(const QString& message) {
    statusText_ = message;
    busy_ = false;
    notifySessionListeners();
}

void ProjectSession::notifySessionListeners() {
    if (disposed_) return;
    // One signal per call: documentChanged stands in for changed when the document was replaced
    // since the last notice.
    if (std::exchange(documentChangeUntold_, false)) {
        emit documentChanged();
    } else {
        emit changed();
    }
}

void ProjectSession::dispose() {
    if (disposed_) return;
    disposed_ = true;
    saveTimer_->cancel();
    disconnect(this, &ProjectSession::changed, nullptr, nullptr);
    disconnect(this, &ProjectSession::documentChanged, nullptr, nullptr);
    // Writes a last local copy only for edits that no queued or finished write contains. The queue
    // outlives the session, so the write can still complete.
    const bool newerEdits =
        changeCounter_ > 0 && changeCounter_ > std::max(lastSavedCounter_, lastQueuedCounter_);
    if (newerEdits) saveLocalCopy(unsynced_);
}

}  // namespace kavro
