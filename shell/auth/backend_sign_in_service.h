#pragma once

#include "shell/auth/sign_in_service.h"
#include "shell/backend/backend_client.h"

namespace kavro {

inline constexpr int kGuardTimeoutMs = 5000;

// SignInService on the application's backend client.
class BackendSignInService : public SignInService {
public:
    explicit BackendSignInService(BackendClient& client, int guardTimeoutMs = kGuardTimeoutMs);

    std::optional<AccountIdentity> currentAccount() const override;
    QFuture<void> signOutLocal() override;
    QFuture<void> requestOtpEligibility(const QString& email) override;
    QFuture<PasswordGuidance> checkPasswordCreationGuard(const QString& email) override;
    QFuture<void> passwordSignIn(const QString& email, const QString& password) override;
    QFuture<AccountIdentity> verifyEmailCode(const QString& email, const QString& code) override;
    QFuture<void> setAccountPassword(const QString& password) override;

private:
    BackendClient& client_;
    int guardTimeoutMs_;
};

// The advice that the guard procedure's answer gives.
PasswordGuidance guidanceFromGuardAnswer(const QJsonValue& answer);

// The guard's advice, or verify when it has not come within timeoutMs or failed.
QFuture<PasswordGuidance> withGuardTimeout(QFuture<PasswordGuidance> guard, int timeoutMs);

}  // namespace kavro
