#pragma once

#include <QFuture>
#include <QString>
#include <optional>

#include "shell/auth/auth_types.h"

namespace kavro {

// The calls of the sign-in form on the backend. Authentication refusals fail with AuthError; the
// network fails with TransportError.
class SignInService {
public:
    virtual ~SignInService() = default;

    // The signed-in user (e-mail "" when the user has none), or none.
    virtual std::optional<AccountIdentity> currentAccount() const = 0;
    virtual QFuture<void> signOutLocal() = 0;
    // Sends a code when the backend allows this address; otherwise fails with "email_not_eligible".
    virtual QFuture<void> requestOtpEligibility(const QString& email) = 0;
    // Never fails: every doubt gives verify.
    virtual QFuture<PasswordGuidance> checkPasswordCreationGuard(const QString& email) = 0;
    virtual QFuture<void> passwordSignIn(const QString& email, const QString& password) = 0;
    virtual QFuture<AccountIdentity> verifyEmailCode(const QString& email, const QString& code) = 0;
    virtual QFuture<void> setAccountPassword(const QString& password) = 0;
};

}  // namespace kavro
