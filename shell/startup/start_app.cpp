#include "shell/startup/start_app.h"

#include "shell/startup/startup_steps.h"

namespace kavro {

void startApp(StartupSteps& steps) {
    steps.initialiseToolkitBinding();
    steps.registerThirdPartyLicences();
    steps.initialiseMediaPlayer();
    steps.registerLifecycleChannel();
    steps.initImportHandOff([&steps] {
        // Without a configuration there is no backend to reach: the root shows its notice.
        if (!steps.backendConfigured()) {
            steps.runRootApp(false);
            return;
        }
        steps.initialiseBackendClient([&steps] { steps.runRootApp(true); });
    });
}

}  // namespace kavro
