#include "workspace/session/project_session.h"

#include <QPointer>
#include <stdexcept>
#include <utility>

namespace kavro {
namespace {

const QString kChangesToSave = QStringLiteral("Modifications à enregistrer");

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
    if (!setup.signedInUserId || setup.signedInUserId->isEmpty()) {
        throw std::invalid_argument("a project session needs a signed-in user");
    }
    userId_ = *setup.signedInUserId;
}

ProjectSession::~ProjectSession() { dispose(); }

bool ProjectSession::commitDocumentChange(const TimelineDocument& document, bool record) {
    if (isBlocked()) return false;
    if (record) {
        undoStack_.push_back(document_);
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
    if (from.empty() || isBlocked()) return;
    to.push_back(document_);
    const TimelineDocument restored = std::move(from.back());
    from.pop_back();
    commitDocumentChange(restored, false);
}

void ProjectSession::restartSaveTimer() {
    if (disposed_) return;
    saveTimer_->cancel();
    saveTimer_->start(kSaveDelay, [this] { runScheduledCloudSave(); });
}

void ProjectSession::runScheduledCloudSave() { startOrJoinCloudSave(); }

void ProjectSession::startOrJoinCloudSave(std::function<void()> done) {
    cloudSaveWaiters_.push_back(std::move(done));
    if (cloudSaveRunning_) return;
    if (!cloudSaver_) {
        std::vector<std::function<void()>> waiters;
        waiters.swap(cloudSaveWaiters_);
        for (auto& waiter : waiters)
            if (waiter) waiter();
        return;
    }
    cloudSaveRunning_ = true;
    QPointer<ProjectSession> self(this);
    cloudSaver_->saveProjectToCloud(*this, [self] {
        if (!self) return;
        self->cloudSaveRunning_ = false;
        std::vector<std::function<void()>> waiters;
        waiters.swap(self->cloudSaveWaiters_);
        for (auto& waiter : waiters)
            if (waiter) waiter();
    });
}

void ProjectSession::saveLocalCopy(bool pending, LocalWriteDone done) {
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

void ProjectSession::setLastSavedCounter(qint64 counter) {
    lastSavedCounter_ = counter;
    lastQueuedCounter_ = std::max(lastQueuedCounter_, counter);
}

void ProjectSession::loadDocument(const TimelineDocument& document) {
    document_ = document;
    documentChangeUntold_ = true;
}

void ProjectSession::notifySessionListeners() {
    if (disposed_) return;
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
    const bool newerEdits =
        changeCounter_ > 0 && changeCounter_ > std::max(lastSavedCounter_, lastQueuedCounter_);
    if (newerEdits) saveLocalCopy(unsynced_);
}

}  // namespace kavro
