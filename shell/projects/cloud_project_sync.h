#pragma once

#include <QFuture>
#include <QObject>
#include <QString>
#include <memory>

#include "shell/backend/backend_client.h"
#include "workspace/session/cloud_project_saver.h"
#include "workspace/session/project_session.h"

namespace kavro {

// Sends a session's save to the backend with the revision it is based on. A refusal with "PT409" is a
// version conflict; any other refusal, an unreadable answer or no answer at all is a failure.
class BackendCloudProjectSaver : public CloudProjectSaver {
public:
    explicit BackendCloudProjectSaver(BackendClient& backend);

    void sendProjectSave(const CloudSaveRequest& request, CloudSaveAnswered answered) override;

private:
    BackendClient& backend_;
    QObject replies_;
};

// A session of a cloud project on this machine: signed-in user from the backend, local copies in the
// support folder, saves through the backend. Throws std::invalid_argument when nobody is signed in.
std::unique_ptr<ProjectSession> makeCloudProjectSession(BackendClient& backend, const QString& supportFolder,
                                                        const QString& workspaceId, const QString& projectId,
                                                        std::unique_ptr<OneShotTimer> saveTimer = nullptr);

// Takes the project from the backend and reconciles it with the local copy (restored when pending
// on the same revision, a conflict when pending on another); a failure leaves the session read-only
// with revision 0. Never fails itself.
QFuture<void> loadProjectFromCloud(ProjectSession& session, BackendClient& backend,
                                   const QString& supportFolder);

// After the user confirmed it: the cloud's version replaces a conflicting local copy, which stays on
// disk as ".previous", so the next load of the project is synchronised. The open session itself
// stays in conflict (it is closed and opened again).
QFuture<void> keepCloudVersion(ProjectSession& session, BackendClient& backend);

}  // namespace kavro
