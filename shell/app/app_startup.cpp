#include "shell/app/app_startup.h"

#include "shell/app/app_host.h"
#include "shell/app/app_theme.h"
#include "shell/app/root_app.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QtDebug>

#include <clocale>

namespace kavro {

BackendSettings AppStartup::backendSettingsFromEnvironment()
{
    return {QString::fromUtf8(qgetenv("KAVRO_BACKEND_URL")), QString::fromUtf8(qgetenv("KAVRO_BACKEND_KEY"))};
}

AppStartup::AppStartup(AppHost& host, QStringList arguments, BackendSettings backend)
    : host_(host),
      arguments_(std::move(arguments)),
      backend_(std::move(backend)),
      coordinator_(ImportResultWriter(), this),
      handOff_(host.messenger(), coordinator_, this),
      lifecycle_(host.messenger(), editors_, this)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void AppStartup::initialiseToolkitBinding()
{
    if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance())) applyAppTheme(*application);
}

void AppStartup::registerThirdPartyLicences() { kavro::registerThirdPartyLicences(licences_); }

void AppStartup::initialiseMediaPlayer()
{
    // The player library reads numbers with the C locale's rules; set once per process.
    static const bool initialised = [] { return std::setlocale(LC_NUMERIC, "C") != nullptr; }();
    if (!initialised) throw std::runtime_error("the media player could not be initialised");
}

void AppStartup::registerLifecycleChannel() { lifecycle_.registerLifecycleChannel(); }

void AppStartup::initImportHandOff(Continue next)
{
    handOff_.initImportHandOff(arguments_, [next](const std::optional<QString>& failure) {
        // The editor still starts: the host's waiting requests are taken at its next "pending".
        if (failure) qWarning("Waiting imports could not be taken: %s", qPrintable(*failure));
        next();
    });
}

bool AppStartup::backendConfigured() { return isBackendConfigured(backend_); }

void AppStartup::initialiseBackendClient(Continue next)
{
    // The backend client and its session store attach here; until then nobody is signed in.
    next();
}

void AppStartup::runRootApp(bool configured)
{
    root_ = new RootApp(configured, auth_, screens_, this);
    layout()->addWidget(root_);
    host_.setContentWidget(this);
}

}  // namespace kavro
