#include "shell/app/app_startup.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QtDebug>
#include <clocale>

#include "platform/theme/app_theme.h"
#include "shell/app/app_host.h"
#include "shell/app/app_screens.h"
#include "shell/app/backend_auth_source.h"
#include "shell/app/root_app.h"
#include "shell/backend/backend_client.h"
#include "shell/backend/backend_client_config.h"
#include "shell/backend/session_store.h"
#include "shell/projects/support_folder.h"

namespace kavro {

// The environment's settings, or the build's defaults where a variable is unset; none when the address
// is not allowed, so the window shows the missing configuration.
BackendSettings AppStartup::backendSettingsFromEnvironment() {
    const std::optional<BackendClientConfig> config = backendConfigFromSettings();
    if (!config) return {};
    return {config->baseAddress.toString(), config->publicKey};
}

AppStartup::AppStartup(AppHost& host, QStringList arguments, BackendSettings backend)
    : host_(host),
      arguments_(std::move(arguments)),
      backend_(std::move(backend)),
      coordinator_(ImportResultWriter(), this),
      handOff_(host.messenger(), coordinator_, this),
      lifecycle_(host.messenger(), editors_, this) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    editors_.setRefreshCloseProtection([this] { lifecycle_.isAnyEditorProtected(); });
}

// The root view goes first (its screens use the client), then the client and its stores.
AppStartup::~AppStartup() {
    delete root_;
    screens_.reset();
    delete auth_;
}

void AppStartup::initialiseToolkitBinding() {
    if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance()))
        applyAppTheme(*application);
}

void AppStartup::registerThirdPartyLicences() { kavro::registerThirdPartyLicences(licences_); }

void AppStartup::initialiseMediaPlayer() {
    // The player library reads numbers with the C locale's rules; set once per process.
    static const bool initialised = [] { return std::setlocale(LC_NUMERIC, "C") != nullptr; }();
    if (!initialised) throw std::runtime_error("the media player could not be initialised");
}

void AppStartup::registerLifecycleChannel() { lifecycle_.registerLifecycleChannel(); }

void AppStartup::initImportHandOff(Continue next) {
    handOff_.initImportHandOff(arguments_, [next](const std::optional<QString>& failure) {
        // The editor still starts: the host's waiting requests are taken at its next "pending".
        if (failure) qWarning("Waiting imports could not be taken: %s", qPrintable(*failure));
        next();
    });
}

bool AppStartup::backendConfigured() { return isBackendConfigured(backend_); }

void AppStartup::initialiseBackendClient(Continue next) {
    if (!backendConfigured()) return next();
    secureStore_ = makeSessionSecureStore();
    sessions_ = std::make_unique<SessionStore>(*secureStore_);
    client_ = configureBackendClient({QUrl(backend_.baseAddress), backend_.publicKey}, *sessions_);
    client_->initialize().then(this, [next] { next(); }).onFailed(this, [next] { next(); });
}

void AppStartup::runRootApp(bool configured) {
    if (client_) {
        auth_ = new BackendAuthSource(*client_, this);
        screens_ =
            std::make_unique<AppScreens>(*auth_, coordinator_, editors_, licences_,
                                         applicationSupportFolder(), [this] { return &root_->navigator(); });
    } else {
        screens_ = std::make_unique<PlaceholderScreens>();
    }
    root_ = new RootApp(configured, auth_, *screens_, this);
    layout()->addWidget(root_);
    host_.setContentWidget(this);
}

}  // namespace kavro
