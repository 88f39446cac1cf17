#pragma once

#include <QString>
#include <functional>

#include "shell/screens/editor_screen.h"

namespace kavro {

class BackendClient;
class OpenEditorRegistry;

// The editor screen's setup for a project of a workspace in the cloud: its session saves through
// the backend client and keeps its local copy in the support folder, and its first load reconciles
// the cloud with that copy.
EditorScreenSetup cloudEditorSetup(BackendClient& client, const QString& supportFolder,
                                   const QString& workspaceId, const QString& projectId,
                                   OpenEditorRegistry* registry, std::function<void(bool usable)> ready);

}  // namespace kavro
