/*
 * Carries out the sign-in form's calls through one BackendClient, mapping raw answers to
 * identities, password advice or errors. A code is sent only after the eligibility procedure has
 * allowed the address, and a verified code counts only if the session belongs to that address. The
 * password guard never blocks the form: a failed, late or unclear answer becomes verify.
 * Continuations use the client as their context, so they run in its thread and are dropped once it
 * is destroyed.
 */
#include "shell/auth/backend_sign_in_service.h"

#include <QJsonObject>
#include <QPromise>
#include <QTimer>
#include <memory>

#include "platform/protocol/rpc_wire.h"
#include "shell/backend/backend_error.h"

namespace kavro {
namespace {

using namespace kavro::wire;

// Status 0 because the refusal is decided here from a successful answer, not taken from an HTTP
// status.
AuthError notEligible() {
    return AuthError(0, "email_not_eligible",
                     "Utilisez votre e-mail Molvane ou celui validé pour votre workspace.");
}

}  // namespace

PasswordGuidance guidanceFromGuardAnswer(const QJsonValue& answer) {
    const QJsonObject guard = answer.toObject();
    // Compared with JSON true itself, so a missing field or the string "yes" gives verify instead
    // of being converted.
    if (!answer.isObject() || guard[kIsMember] != QJsonValue(true)) {
        return PasswordGuidance::verify;
    }
    const QString status = guard[kPasswordStatus].toString();
    if (status == kPasswordExists) {
        return PasswordGuidance::reset;
    }
    if (status == kPasswordNotSet) {
        return PasswordGuidance::create;
    }
    // A missing user alone is not enough: without an explicit true in the second field the answer
    // falls through to verify.
    if (status == kAuthUserMissing && guard[kAllowCreatePassword] == QJsonValue(true)) {
        return PasswordGuidance::create;
    }
    return PasswordGuidance::verify;
}

// Races the guard against a timer through a shared promise. The timer belongs to the calling
// thread and is also the context of the guard's continuations, so both outcomes are handled in
// that thread, which must run an event loop.
QFuture<PasswordGuidance> withGuardTimeout(QFuture<PasswordGuidance> guard, int timeoutMs) {
    auto promise = std::make_shared<QPromise<PasswordGuidance>>();
    promise->start();
    // Keeps the first outcome only. If the guard says reset after the timeout has already given
    // verify, the result stays verify.
    auto settle = [promise](PasswordGuidance guidance) {
        if (!promise->future().isFinished()) {
            promise->addResult(guidance);
            promise->finish();
        }
    };
    auto* timer = new QTimer;
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, timer, [settle, timer] {
        settle(PasswordGuidance::verify);
        // Deferred because this runs inside the timer's own signal. Once the timer is gone, a late
        // guard answer has no context left and is not delivered.
        timer->deleteLater();
    });
    timer->start(timeoutMs);
    // Whichever comes first settles; the timer goes with the guard's answer too, not 5 s later.
    guard
        .then(timer,
              [settle, timer](PasswordGuidance guidance) {
                  settle(guidance);
                  timer->deleteLater();
              })
        .onFailed(timer, [settle, timer] {
            settle(PasswordGuidance::verify);
            timer->deleteLater();
        });
    return promise->future();
}

BackendSignInService::BackendSignInService(BackendClient& client, int guardTimeoutMs)
    : client_(client), guardTimeoutMs_(guardTimeoutMs) {}

std::optional<AccountIdentity> BackendSignInService::currentAccount() const {
    const auto& session = client_.auth().currentSession();
    if (!session) {
        return std::nullopt;
    }
    return AccountIdentity{session->user.id, session->user.email};
}

QFuture<void> BackendSignInService::signOutLocal() {
    client_.auth().signOutLocal();
    return QtFuture::makeReadyFuture();
}

// The continuation itself returns a future, hence unwrap(): the caller waits for both the check
// and the sending, and gets the failure of whichever step failed.
QFuture<void> BackendSignInService::requestOtpEligibility(const QString& email) {
    return client_.callProcedure(kOtpEligibilityProcedure, {{kParamEmail, email}})
        .then(&client_,
              [this, email](const QJsonValue& answer) {
                  if (!answer.isObject() || answer.toObject()[kAllowed] != QJsonValue(true)) {
                      throw notEligible();
                  }
                  return client_.auth().sendEmailCode(email);
              })
        .unwrap();
}

QFuture<PasswordGuidance> BackendSignInService::checkPasswordCreationGuard(const QString& email) {
    const auto guard =
        client_.callProcedure(kPasswordGuardProcedure, {{kParamEmail, email}})
            .then(&client_, [](const QJsonValue& answer) { return guidanceFromGuardAnswer(answer); });
    return withGuardTimeout(guard, guardTimeoutMs_);
}

QFuture<void> BackendSignInService::passwordSignIn(const QString& email, const QString& password) {
    // The client has already stored the session, so the continuation only drops the value to give
    // a QFuture<void>.
    return client_.auth().signInWithPassword(email, password).then(&client_, [](const AuthSession&) {});
}

QFuture<AccountIdentity> BackendSignInService::verifyEmailCode(const QString& email, const QString& code) {
    return client_.auth()
        .verifyEmailCode(email, code)
        .then(&client_, [this, email](const AuthSession& session) {
            const AuthUser& user = session.user;
            // Only the session's address is normalised here, so the caller must pass email already
            // trimmed and in lower case, or a correct account is refused.
            if (!user.emailConfirmedAt.isEmpty() && normalisedAddress(user.email) == email) {
                return AccountIdentity{user.id, email};
            }
            // The client stored the session before this continuation ran, so a mismatch has to end
            // it. The user id is compared first so that another user's later session is left
            // alone.
            const auto current = currentAccount();
            if (current && current->userId == user.id) {
                client_.auth().signOutLocal();
            }
            throw AuthError(0, "account_mismatch", "Vérification du compte impossible.");
        });
}

QFuture<void> BackendSignInService::setAccountPassword(const QString& password) {
    return client_.auth().setPassword(password).then(&client_, [](const AuthUser&) {});
}

}  // namespace kavro
