#pragma once

#include <QWidget>

namespace kavro {

class Navigator;
class RootAuthSource;
class RootScreens;

// Decides what the window shows: the configuration notice when the backend is not configured,
// the sign-in screen while nobody is signed in (or a password flow is still open), else the
// signed-in home. The navigation is keyed by the signed-in user's id.
class RootApp : public QWidget {
    Q_OBJECT
public:
    // Without auth (no authentication client yet) nobody is signed in.
    RootApp(bool configured, RootAuthSource* auth, RootScreens& screens, QWidget* parent = nullptr);

    Navigator& navigator() { return *navigator_; }

private:
    void onAuthState(const QString& sessionUserId, bool signedOut);
    void buildRootApp();

    bool configured_;
    RootAuthSource* auth_;
    RootScreens& screens_;
    QString currentUser_;
    Navigator* navigator_;
};

}  // namespace kavro
