#pragma once

#include <QFuture>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>

#include "shell/auth/auth_types.h"
#include "shell/auth/sign_in_service.h"

namespace kavro {

inline constexpr qint64 kResendWaitMs = 60000;
inline constexpr qint64 kVerifiedAccountLifetimeMs = 600000;

// The state of the sign-in form and its flows: e-mail code, password, and creating or resetting a
// password after a code has proven the address. Emits changed() after each change, never after
// dispose(). Each operation does nothing while a call is running.
class AuthFormController : public QObject {
    Q_OBJECT

public:
    // nowMs: the wall clock in ms (injected so tests can move time).
    explicit AuthFormController(SignInService& service, std::function<qint64()> nowMs = {},
                                QObject* parent = nullptr);

    AuthIntent intent() const { return intent_; }
    AuthStep step() const { return step_; }
    bool busy() const { return busy_; }
    bool disposed() const { return disposed_; }
    const std::optional<QString>& message() const { return message_; }
    const QString& email() const { return email_; }
    const std::optional<AccountIdentity>& verifiedAccount() const { return verifiedAccount_; }
    bool resendTickerActive() const { return resendTicker_.isActive(); }
    int resendCountdownSeconds() const;
    // True while a password flow has not yet come back to the credentials step.
    bool isPasswordFlowOpen() const;

    QFuture<void> sendSignInCode(const QString& address);
    QFuture<std::optional<PasswordGuidance>> signInWithPassword(const QString& address,
                                                                const QString& password);
    QFuture<void> verifySignInCode(const QString& code);
    QFuture<void> saveNewPassword(const QString& password);
    QFuture<void> switchAuthIntent(AuthIntent intent);
    void resetAuthForm();
    void dispose();

signals:
    void changed();

private:
    void notifyFormListeners();
    void beginBusy();
    void endBusy();
    void startResendWait();
    void onResendTick();
    void setFailure(const std::exception_ptr& error, const QString& otherwise,
                    bool startsWaitWhenLimited = false);
    bool verifiedAccountIsSignedIn() const;

    SignInService& service_;
    std::function<qint64()> nowMs_;
    AuthIntent intent_ = AuthIntent::otp;
    AuthStep step_ = AuthStep::credentials;
    bool busy_ = false;
    bool disposed_ = false;
    std::optional<QString> message_;
    QString email_;
    std::optional<AccountIdentity> verifiedAccount_;
    std::optional<qint64> verifiedAt_;
    std::optional<qint64> resendAt_;
    QTimer resendTicker_;
};

}  // namespace kavro
