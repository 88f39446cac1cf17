#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "document/timeline_document.h"
#include "workspace/session/cloud_project_saver.h"
#include "workspace/session/loaded_project.h"
#include "workspace/session/local_save_queue.h"
#include "workspace/session/one_shot_timer.h"

namespace kavro {

// What a session is made from. Without a signed-in user no session can exist.
struct ProjectSessionSetup {
    QString workspaceId;
    QString projectId;
    std::optional<QString> signedInUserId;
    std::shared_ptr<LocalCopyWriter> localCopies;
    std::shared_ptr<CloudProjectSaver> cloudSaver;
    std::unique_ptr<OneShotTimer> saveTimer;  // the Qt timer when none is given
};

// One open cloud project inside one editor: the current document and its history, the media paths,
// the revision known from the backend, the change counters, the status text and the flags that block
// editing. Every committed change restarts a one-second timer after which the document is saved to
// the cloud; local copies are written one after another through the save queue. The session alone
// writes its save state (revision, unsynced, conflict, saved counter, status text): the load and the
// cloud saver hand it their answers. Emits documentChanged() when the document or its history changed
// (a commit, an undo, a redo, the end of a load), changed() after any other change of its state, and
// nothing once disposed.
class ProjectSession : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kSaveDelay{1000};

    // Throws std::invalid_argument when nobody is signed in.
    explicit ProjectSession(ProjectSessionSetup setup, QObject* parent = nullptr);
    ~ProjectSession() override;

    const QString& workspaceId() const { return workspaceId_; }
    const QString& projectId() const { return projectId_; }
    const QString& userId() const { return userId_; }
    const std::shared_ptr<LocalSaveQueue>& saveQueue() const { return saveQueue_; }
    const MediaPaths& mediaPaths() const { return mediaPaths_; }
    const std::vector<TimelineDocument>& undoStack() const { return undoStack_; }
    const std::vector<TimelineDocument>& redoStack() const { return redoStack_; }
    const TimelineDocument& document() const { return document_; }
    const QString& name() const { return name_; }
    const QString& statusText() const { return statusText_; }
    bool isBusy() const { return busy_; }
    bool isReadOnly() const { return readOnly_; }
    bool isUnsynced() const { return unsynced_; }
    bool hasConflict() const { return conflict_; }
    qint64 revision() const { return revision_; }
    qint64 changeCounter() const { return changeCounter_; }
    qint64 lastSavedCounter() const { return lastSavedCounter_; }
    bool isSaveTimerActive() const { return saveTimer_->isActive(); }
    bool isCloudSaveInFlight() const { return cloudSaveInFlight_; }
    bool isDisposed() const { return disposed_; }
    // Busy, read-only or in version conflict: nothing may change the document.
    bool isBlocked() const { return busy_ || readOnly_ || conflict_; }

    // Makes `document` current (recording the previous one for undo when `record`), counts the
    // change and restarts the save timer. Returns false, changing nothing, while blocked.
    bool commitDocumentChange(const TimelineDocument& document, bool record = true);
    void undoEdit();
    void redoEdit();

    // Joins the running cloud save, or starts one; `done` runs when it is over. A save writes the
    // content as a pending local copy first, sends it, and records the answer: accepted (new revision,
    // synchronised unless edited meanwhile), a version conflict (blocked for good) or a failure (the
    // local copy stays pending).
    void startOrJoinCloudSave(std::function<void()> done = {});
    // Writes the current document as the local copy; on success lastSavedCounter becomes the change
    // counter read before the write was queued.
    void saveLocalCopy(bool pending, LocalWriteDone done = {});

    // The end of a load: the project becomes editable by its creator, a pending local copy is restored
    // (a conflict when it was based on another revision), and listeners are told.
    void finishLoad(const LoadedProject& project);
    // A load that could not be read: read-only, never saved.
    void failLoad();
    // A loaded document is told as a document change at the next notification.
    void loadDocument(const TimelineDocument& document);
    // Where a media item's file is belongs to what the views show (the monitor's players, the tiles'
    // strips): a changed path is told as a document change at the next notification.
    void setMediaPath(const QString& assetId, const QString& path) {
        mediaPaths_.insert(assetId, path);
        documentChangeUntold_ = true;
    }
    void removeMediaPath(const QString& assetId) {
        mediaPaths_.remove(assetId);
        documentChangeUntold_ = true;
    }
    void setName(const QString& name) { name_ = name; }
    void setBusy(bool busy) { busy_ = busy; }
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    // An import that ended without a media item: editing resumes and the status tells why.
    void failMediaImport(const QString& message);

    void notifySessionListeners();
    // Stops the timer and all notification. Edits newer than the last local copy are written once
    // more, so a session closed inside the save delay (a forced sign-out) loses nothing.
    void dispose();

signals:
    void documentChanged();
    void changed();

private:
    // The content one cloud save sends, taken when it starts.
    struct CloudSaveRun {
        TimelineDocument document;
        qint64 counter = 0;
    };

    void stepHistory(std::vector<TimelineDocument>& from, std::vector<TimelineDocument>& to);
    void restartSaveTimer();
    bool hasSomethingToSave() const;
    void beginCloudSave();
    void sendCloudSave(CloudSaveRun run);
    void applyCloudSaveAnswer(const CloudSaveRun& run, const CloudSaveAnswer& answer);
    void acceptCloudSave(const CloudSaveRun& run, qint64 revision);
    void keepPendingAfterFailedSave(const CloudSaveRun& run, bool versionConflict);
    void endCloudSave(const CloudSaveRun& run);
    void releaseCloudSaveWaiters();

    QString workspaceId_;
    QString projectId_;
    QString userId_;
    std::shared_ptr<LocalSaveQueue> saveQueue_;
    MediaPaths mediaPaths_;
    std::vector<TimelineDocument> undoStack_;
    std::vector<TimelineDocument> redoStack_;
    TimelineDocument document_;
    QString name_;
    QString statusText_ = QStringLiteral("Chargement…");
    bool busy_ = true;
    bool readOnly_ = true;
    bool unsynced_ = false;
    bool conflict_ = false;
    qint64 revision_ = 0;
    qint64 changeCounter_ = 0;
    qint64 lastSavedCounter_ = -1;
    // The counter of the last local copy queued, written or not yet.
    qint64 lastQueuedCounter_ = -1;
    std::unique_ptr<OneShotTimer> saveTimer_;
    bool cloudSaveInFlight_ = false;
    bool disposed_ = false;
    bool documentChangeUntold_ = false;
    std::shared_ptr<CloudProjectSaver> cloudSaver_;
    // Callers waiting for the cloud save that runs; not empty exactly while one runs.
    std::vector<std::function<void()>> cloudSaveWaiters_;
    bool cloudSaveRunning_ = false;
};

}  // namespace kavro
