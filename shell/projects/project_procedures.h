#pragma once

#include <QFuture>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <cstdint>

#include "document/timeline_document.h"
#include "shell/backend/backend_client.h"

namespace kavro {

// The projects and workspaces procedures. Every transport or backend failure reaches the caller;
// nothing is retried. An answer of the wrong JSON type fails the call.

// Every page of "kavro_workspaces_v1", in order. A page that says more follow must give a new
// cursor, else "Pagination du workspace invalide.".
QFuture<QList<QJsonObject>> listWorkspaces(BackendClient& backend);
QFuture<QList<QJsonObject>> listWorkspaceProjects(BackendClient& backend, const QString& workspaceId);
// A new version-4 UUID is the project's id; the name goes as given.
QFuture<QJsonObject> createWorkspaceProject(BackendClient& backend, const QString& workspaceId,
                                            const QString& name);
QFuture<QJsonObject> callLoadProjectRpc(BackendClient& backend, const QString& workspaceId,
                                        const QString& projectId);
// Fails with VersionConflictError ("PT409" in its text) when the revision is not the current one.
QFuture<QJsonObject> callSaveProjectRpc(BackendClient& backend, const QString& workspaceId,
                                        const QString& projectId, std::int64_t revision,
                                        const TimelineDocument& document);

}  // namespace kavro
