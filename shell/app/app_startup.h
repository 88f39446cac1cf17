#pragma once

#include <QStringList>
#include <QWidget>
#include <memory>

#include "shell/app/root_screens.h"
#include "shell/imports/import_hand_off.h"
#include "shell/imports/import_request_coordinator.h"
#include "shell/lifecycle/lifecycle_client.h"
#include "shell/lifecycle/open_editors.h"
#include "shell/screens/open_editor_registry.h"
#include "shell/startup/backend_configuration.h"
#include "shell/startup/licence_registry.h"
#include "shell/startup/startup_steps.h"

namespace kavro {

class AppHost;
class BackendAuthSource;
class BackendClient;
class RootApp;
class SecureStore;
class SessionStore;

// The application inside the host's window: it owns every process-wide object of the
// application and runs the start-up steps on them. It is the view handed to the host once the
// root application runs.
class AppStartup : public QWidget, public StartupSteps {
    Q_OBJECT
public:
    // Backend settings come from KAVRO_BACKEND_URL and KAVRO_BACKEND_KEY.
    static BackendSettings backendSettingsFromEnvironment();

    AppStartup(AppHost& host, QStringList arguments, BackendSettings backend);
    ~AppStartup() override;

    void initialiseToolkitBinding() override;
    void registerThirdPartyLicences() override;
    void initialiseMediaPlayer() override;
    void registerLifecycleChannel() override;
    void initImportHandOff(Continue next) override;
    bool backendConfigured() override;
    void initialiseBackendClient(Continue next) override;
    void runRootApp(bool configured) override;

    ImportRequestCoordinator& coordinator() { return coordinator_; }
    OpenEditorRegistry& openEditors() { return editors_; }
    BackendClient* backendClient() const { return client_.get(); }
    const LicenceRegistry& licences() const { return licences_; }

private:
    AppHost& host_;
    QStringList arguments_;
    BackendSettings backend_;
    LicenceRegistry licences_;
    OpenEditorRegistry editors_;
    ImportRequestCoordinator coordinator_;
    ImportHandOff handOff_;
    LifecycleClient lifecycle_;
    std::unique_ptr<SecureStore> secureStore_;
    std::unique_ptr<SessionStore> sessions_;
    std::unique_ptr<BackendClient> client_;
    BackendAuthSource* auth_ = nullptr;
    std::unique_ptr<RootScreens> screens_;
    RootApp* root_ = nullptr;
};

}  // namespace kavro
