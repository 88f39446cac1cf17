#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QFuture>
#include <QObject>
#include <QString>
#include <QTimer>

#include "document/timeline_document.h"
#include "shell/backend/backend_client.h"
#include "shell/backend/joined_operation.h"
#include "shell/projects/local_project_copy.h"
#include "shell/projects/local_save_queue.h"
#include "shell/projects/media_paths.h"

namespace kavro {

inline constexpr int kCloudSaveDelayMs = 1000;

// One open cloud project inside one editor: its document and history, the revision known from the
// backend, the counters that tell whether the local copy and the cloud hold the latest edit, the
// status text, and the flags that block editing. Emits changed() on every change until disposed.
class ProjectSession : public QObject {
    Q_OBJECT

public:
    // Fails (std::runtime_error) when nobody is signed in.
    ProjectSession(BackendClient& backend, QString supportFolder, QString workspaceId, QString projectId,
                   int saveDelayMs = kCloudSaveDelayMs, QObject* parent = nullptr);

    const QString& workspaceId() const { return ids_.workspaceId; }
    const QString& projectId() const { return ids_.projectId; }
    const QString& userId() const { return ids_.userId; }
    const TimelineDocument& document() const { return document_; }
    const MediaPaths& mediaPaths() const { return mediaPaths_; }
    const std::vector<TimelineDocument>& undoStack() const { return undoStack_; }
    const std::vector<TimelineDocument>& redoStack() const { return redoStack_; }
    const QString& name() const { return name_; }
    const QString& statusText() const { return statusText_; }
    bool busy() const { return busy_; }
    bool readOnly() const { return readOnly_; }
    bool unsynced() const { return unsynced_; }
    bool conflict() const { return conflict_; }
    std::int64_t revision() const { return revision_; }
    std::int64_t changeCounter() const { return changeCounter_; }
    std::int64_t lastSavedCounter() const { return lastSavedCounter_; }
    bool cloudSaveInFlight() const { return cloudSaveInFlight_; }
    bool saveScheduled() const { return saveTimer_.isActive(); }
    bool disposed() const { return disposed_; }
    bool isEditingBlocked() const { return busy_ || readOnly_ || conflict_; }

    void notifySessionListeners();

    // Makes the document current (recording the previous one for undo), counts the change and
    // schedules the cloud save. Dropped silently while editing is blocked.
    void commitDocumentChange(const TimelineDocument& document, bool record = true);

    // Queues a write of the current content; when it succeeds, lastSavedCounter becomes the change
    // counter read before it was queued. A failure reaches the caller.
    QFuture<void> saveLocalCopy(bool pending);

    // Joins the running cloud save, or starts one; each caller gets a future of its own.
    QFuture<void> startOrJoinCloudSave();
    void runScheduledCloudSave();

    // Takes the project from the backend and reconciles it with the local copy.
    QFuture<void> loadProjectFromCloud();
    // Sends the current document based on the known revision; never fails (the status tells).
    QFuture<void> saveProjectToCloud();

    // After the user confirmed it: the cloud's version replaces a conflicting local copy, which
    // stays on disk as ".previous"; the next load of the project is then synchronised. The session
    // itself stays in conflict (it is closed and opened again).
    QFuture<void> keepCloudVersion();

    void dispose();

signals:
    void changed();

private:
    void applyLoadedProject(const QJsonObject& result);
    void finishCloudSave(std::int64_t counter);
    void failCloudSave(bool versionConflict, std::int64_t counter);
    void restartSaveTimer();

    BackendClient& backend_;
    QString supportFolder_;
    LocalCopyIds ids_;
    LocalSaveQueue saveQueue_;
    MediaPaths mediaPaths_;
    std::vector<TimelineDocument> undoStack_;
    std::vector<TimelineDocument> redoStack_;
    TimelineDocument document_;
    QString name_;
    QString statusText_ = "Chargement…";
    bool busy_ = true;
    bool readOnly_ = true;
    bool unsynced_ = false;
    bool conflict_ = false;
    std::int64_t revision_ = 0;
    std::int64_t changeCounter_ = 0;
    std::int64_t lastSavedCounter_ = -1;
    QTimer saveTimer_;
    bool cloudSaveInFlight_ = false;
    bool disposed_ = false;
    JoinedOperation<void> cloudSave_;
};

}  // namespace kavro
