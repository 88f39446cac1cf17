#include "shell/screens/cloud_editor_setup.h"

#include "shell/projects/cloud_project_sync.h"
#include "shell/screens/editor_media_services.h"
#include "workspace/editor/transition_preferences.h"

namespace kavro {

EditorScreenSetup cloudEditorSetup(BackendClient& client, const QString& supportFolder,
                                   const QString& workspaceId, const QString& projectId,
                                   OpenEditorRegistry* registry, std::function<void(bool usable)> ready) {
    EditorScreenSetup setup;
    setup.makeSession = [&client, supportFolder, workspaceId, projectId] {
        return makeCloudProjectSession(client, supportFolder, workspaceId, projectId);
    };
    setup.loadProjectFromCloud = [&client, supportFolder](ProjectSession& session,
                                                          std::function<void()> done) {
        loadProjectFromCloud(session, client, supportFolder).then([done] { done(); });
    };
    // The default transition is the user's on this machine, kept beside the local copies.
    setup.services.transitionPreferences = makeFileTransitionPreferencesSource(supportFolder);
    // The export choice is the user's too, in the application's data folder; the sound check
    // behind "Dissocier la vidéo et son audio" asks ffprobe.
    setup.services.exportPreferences = std::make_shared<StoredExportPreferences>();
    setup.services.audioProbe = std::make_shared<ProbedAudioStreams>();
    setup.registry = registry;
    setup.ready = std::move(ready);
    return setup;
}

}  // namespace kavro
