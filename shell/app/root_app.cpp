/*
 * Fills the window with a navigator and chooses its root screen again whenever the session or the
 * sign-in form changes. Both signals lead to buildRootApp, which derives a navigation key from the
 * configuration, the remembered user and the password flow. Since the navigator ignores a key it
 * already has, repeated events leave the pushed screens in place.
 */
#include "shell/app/root_app.h"

#include <QVBoxLayout>

#include "shell/app/navigator.h"
#include "shell/app/root_auth_source.h"
#include "shell/app/root_screens.h"

namespace kavro {

RootApp::RootApp(bool configured, RootAuthSource* auth, RootScreens& screens, QWidget* parent)
    : QWidget(parent),
      configured_(configured),
      auth_(auth),
      screens_(screens),
      navigator_(new Navigator(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(navigator_);
    if (configured_ && auth_) {
        currentUser_ = auth_->currentUserId();
        connect(auth_, &RootAuthSource::formChanged, this, &RootApp::buildRootApp);
        connect(auth_, &RootAuthSource::authStateChanged, this, &RootApp::onAuthState);
    }
    buildRootApp();
}

void RootApp::onAuthState(const QString& sessionUserId, bool signedOut) {
    // Stored before the form is reset: if the reset emits formChanged, buildRootApp runs at once
    // and must already see the new user.
    currentUser_ = sessionUserId;
    if (signedOut && auth_) auth_->resetAuthForm();
    buildRootApp();
}

void RootApp::buildRootApp() {
    if (!configured_) {
        navigator_->resetTo("authentication",
                            [] { return noticeScreen("Kavro — configuration de connexion absente."); });
        return;
    }
    const bool signedIn = auth_ && !currentUser_.isEmpty() && !auth_->isPasswordFlowOpen();
    if (signedIn)
        navigator_->resetTo(currentUser_, [this] { return screens_.signedInHome(currentUser_); });
    else
        navigator_->resetTo("authentication", [this] { return screens_.signInScreen(auth_); });
}

}  // namespace kavro
