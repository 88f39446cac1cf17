#pragma once

#include <QObject>
#include <QString>

namespace kavro {

// What the root application needs of the authentication client and the sign-in form. The
// backend client and the form controller fill it in once they exist.
class RootAuthSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The user of the client's current session, or empty when nobody is signed in.
    virtual QString currentUserId() const = 0;
    // True while a create-password or reset-password flow has left its first step.
    virtual bool isPasswordFlowOpen() const = 0;
    virtual void resetAuthForm() = 0;

signals:
    // One auth-state event: the session's user (empty without a session), and whether it is a
    // sign-out.
    void authStateChanged(const QString& sessionUserId, bool signedOut);
    void formChanged();
};

}  // namespace kavro
