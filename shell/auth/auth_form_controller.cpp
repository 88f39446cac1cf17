/*
 * Runs the sign-in form as a state machine: an intent and a step move on as the futures of the
 * sign-in service finish. Requests are refused while busy_ is set, and listeners learn of new
 * state through changed(). Creating or resetting a password goes through sendSignInCode,
 * verifySignInCode and saveNewPassword in that order; verification records the account and the
 * time, and saving checks both again. Operations passed through settled() turn a failure into
 * message_, so their callers receive a future that ends normally.
 */
#include "shell/auth/auth_form_controller.h"

#include <QDateTime>
#include <algorithm>

#include "shell/auth/auth_error_text.h"
#include "shell/backend/backend_error.h"

namespace kavro {
namespace {

constexpr int kTickMs = 1000;

QFuture<void> nothing() { return QtFuture::makeReadyFuture(); }

// Runs the failure handler with the exception, then ends as a success: the form shows the error.
template <typename T, typename OnFailure>
QFuture<void> settled(QFuture<T> operation, QObject* context, std::function<void()> onSuccess,
                      OnFailure onFailure) {
    // The continuation takes the future itself rather than its value, so it runs after a failure
    // too. The context object makes it run in that object's thread, and not at all once the object
    // is destroyed.
    return operation.then(context, [onSuccess, onFailure](QFuture<T> done) {
        try {
            done.waitForFinished();  // rethrows the operation's failure
        } catch (...) {
            onFailure(std::current_exception());
            return;
        }
        onSuccess();
    });
}

}  // namespace

// An empty clock falls back to the system time; a supplied one controls both the resend wait and
// the age of a verification.
AuthFormController::AuthFormController(SignInService& service, std::function<qint64()> nowMs, QObject* parent)
    : QObject(parent),
      service_(service),
      nowMs_(nowMs ? std::move(nowMs) : [] { return QDateTime::currentMSecsSinceEpoch(); }) {
    resendTicker_.setInterval(kTickMs);
    connect(&resendTicker_, &QTimer::timeout, this, &AuthFormController::onResendTick);
}

int AuthFormController::resendCountdownSeconds() const {
    if (!resendAt_) {
        return 0;
    }
    const qint64 leftMs = *resendAt_ - nowMs_();
    // Rounds up, so the countdown reaches 0 only when the wait is really over: 1 ms left gives (1
    // + 999) / 1000 = 1, and 2000 ms gives 2.
    const qint64 seconds = leftMs > 0 ? (leftMs + 999) / 1000 : 0;
    return static_cast<int>(std::clamp<qint64>(seconds, 0, 3600));
}

// Open from the moment a code has been sent until the password is saved or the form returns to
// credentials. During that time the service may already have a current account, although the flow
// is not finished.
bool AuthFormController::isPasswordFlowOpen() const {
    const bool passwordFlow = intent_ == AuthIntent::createPassword || intent_ == AuthIntent::resetPassword;
    return passwordFlow && step_ != AuthStep::credentials;
}

// After dispose() pending operations may still change the state, but no signal goes out.
void AuthFormController::notifyFormListeners() {
    if (!disposed_) {
        emit changed();
    }
}

// Clears the old message before notifying, so listeners never see the busy state beside an earlier
// error.
void AuthFormController::beginBusy() {
    busy_ = true;
    message_.reset();
    notifyFormListeners();
}

void AuthFormController::endBusy() {
    busy_ = false;
    notifyFormListeners();
}

void AuthFormController::startResendWait() {
    resendAt_ = nowMs_() + kResendWaitMs;
    resendTicker_.start();
}

void AuthFormController::onResendTick() {
    // Notifies before stopping, so listeners also get the tick on which the countdown shows 0.
    notifyFormListeners();
    if (resendCountdownSeconds() == 0) {
        resendTicker_.stop();
    }
}

// Rethrows to choose the text by exception type: an AuthError gets its own line, anything else the
// caller's fallback. It does not notify; callers do that through endBusy().
void AuthFormController::setFailure(const std::exception_ptr& error, const QString& otherwise,
                                    bool startsWaitWhenLimited) {
    try {
        std::rethrow_exception(error);
    } catch (const AuthError& authError) {
        message_ = authErrorText(authError);
        if (startsWaitWhenLimited && isRateLimited(authError)) {
            resendAt_ = nowMs_() + kResendWaitMs;
        }
    } catch (...) {
        message_ = otherwise;
    }
}

// verifiedAccount_ is set only in the password intents, so this is false after a plain code
// sign-in. Comparing user ids also rejects a session that has since passed to someone else.
bool AuthFormController::verifiedAccountIsSignedIn() const {
    const auto current = service_.currentAccount();
    return verifiedAccount_ && current && current->userId == verifiedAccount_->userId;
}

QFuture<void> AuthFormController::sendSignInCode(const QString& address) {
    if (busy_ || resendCountdownSeconds() >= 1) {
        return nothing();
    }
    // Kept in normalised form because verification and saving compare it with the normalised
    // address of the account.
    email_ = normalisedAddress(address);
    beginBusy();
    return settled(
        service_.requestOtpEligibility(email_), this,
        [this] {
            // The step advances only once the request has succeeded. Step and wait are both set
            // before endBusy(), so its notification shows them together.
            step_ = AuthStep::code;
            startResendWait();
            endBusy();
        },
        [this](const std::exception_ptr& error) {
            setFailure(error, "Envoi indisponible. Vérifiez votre réseau puis réessayez.", true);
            endBusy();
        });
}

// The result holds guidance only after a wrong password. It is empty on success, on other sign-in
// errors and when the form is busy, so callers tell those apart by the form's state.
QFuture<std::optional<PasswordGuidance>> AuthFormController::signInWithPassword(const QString& address,
                                                                                const QString& password) {
    using Result = std::optional<PasswordGuidance>;
    if (busy_) {
        return QtFuture::makeReadyFuture(Result());
    }
    email_ = normalisedAddress(address);
    beginBusy();
    return service_.passwordSignIn(email_, password)
        .then(this,
              [this](QFuture<void> done) {
                  try {
                      done.waitForFinished();
                  } catch (const AuthError& error) {
                      const bool wrongPassword = error.code() == "invalid_credentials" ||
                                                 error.message().toLower() == "invalid login credentials";
                      if (wrongPassword) {
                          message_ = "Le mot de passe saisi est incorrect.";
                          // The form stays busy until this second request answers. Every branch
                          // returns a future, which is why the chain ends with unwrap().
                          return service_.checkPasswordCreationGuard(email_).then(this,
                                                                                  [this](PasswordGuidance g) {
                                                                                      endBusy();
                                                                                      return Result(g);
                                                                                  });
                      }
                      message_ = authErrorText(error);
                  } catch (...) {
                      message_ = "Connexion indisponible. Vérifiez votre réseau.";
                  }
                  endBusy();
                  return QtFuture::makeReadyFuture(Result());
              })
        .unwrap();
}

QFuture<void> AuthFormController::verifySignInCode(const QString& code) {
    if (busy_ || step_ != AuthStep::code) {
        return nothing();
    }
    beginBusy();
    const auto verified =
        service_.verifyEmailCode(email_, code.trimmed()).then(this, [this](AccountIdentity account) {
            const auto current = service_.currentAccount();
            // The verified account must match the requested address and also be the one the
            // service now has signed in.
            if (normalisedAddress(account.email) != email_ || !current || current->userId != account.userId) {
                // Thrown inside the continuation, this makes the verified future fail and so
                // reaches the failure handler below. Status 0 and this code match no special case
                // in authErrorText, so the user reads the general "Connexion refusée" line.
                throw AuthError(0, "account_mismatch", "Le compte vérifié ne correspond pas à la demande.");
            }
            // With the otp intent the step stays at code, since no password has to follow.
            if (intent_ == AuthIntent::createPassword || intent_ == AuthIntent::resetPassword) {
                verifiedAccount_ = account;
                verifiedAt_ = nowMs_();
                step_ = AuthStep::newPassword;
            }
            resendTicker_.stop();
        });
    return settled(
        verified, this, [this] { endBusy(); },
        [this](const std::exception_ptr& error) {
            setFailure(error, "Vérification indisponible. Réessayez dans quelques instants.");
            endBusy();
        });
}

QFuture<void> AuthFormController::saveNewPassword(const QString& password) {
    if (busy_ || step_ != AuthStep::newPassword) {
        return nothing();
    }
    const auto current = service_.currentAccount();
    // The limit is inclusive: a verification exactly kVerifiedAccountLifetimeMs old still counts.
    const bool recent = verifiedAt_ && nowMs_() - *verifiedAt_ <= kVerifiedAccountLifetimeMs;
    // The signed-in test comes first because it establishes that there is a current account before
    // its address is read.
    if (!verifiedAccountIsSignedIn() || normalisedAddress(current->email) != email_ || !recent) {
        message_ = "Vérifiez à nouveau votre adresse e-mail avant de modifier le mot de passe.";
        notifyFormListeners();
        return nothing();
    }
    beginBusy();
    return settled(
        service_.setAccountPassword(password), this,
        [this] {
            // Dropping the verification makes it good for one password change. Intent and step are
            // reset before endBusy(), so the password flow already reads as closed when listeners
            // are told.
            verifiedAccount_.reset();
            verifiedAt_.reset();
            intent_ = AuthIntent::otp;
            step_ = AuthStep::credentials;
            endBusy();
        },
        [this](const std::exception_ptr& error) {
            setFailure(error, "Mot de passe non enregistré. Veuillez réessayer.");
            endBusy();
        });
}

QFuture<void> AuthFormController::switchAuthIntent(AuthIntent intent) {
    if (busy_) {
        return nothing();
    }
    auto switchNow = [this, intent] {
        verifiedAccount_.reset();
        verifiedAt_.reset();
        intent_ = intent;
        step_ = AuthStep::credentials;
        message_.reset();
        notifyFormListeners();
    };
    if (!verifiedAccountIsSignedIn()) {
        switchNow();
        return nothing();
    }
    // The session opened by the verification is closed before the intent changes. If that fails,
    // intent, step and verification stay as they were and only the message changes.
    return settled(service_.signOutLocal(), this, switchNow, [this](const std::exception_ptr&) {
        message_ = "La fermeture de cette vérification a échoué. Réessayez.";
        notifyFormListeners();
    });
}

// Goes further than switching intent: it also forgets the address and the resend wait, and it
// makes no call to the service.
void AuthFormController::resetAuthForm() {
    verifiedAccount_.reset();
    verifiedAt_.reset();
    resendAt_.reset();
    resendTicker_.stop();
    intent_ = AuthIntent::otp;
    step_ = AuthStep::credentials;
    email_.clear();
    message_.reset();
    notifyFormListeners();
}

void AuthFormController::dispose() {
    disposed_ = true;
    resendTicker_.stop();
}

}  // namespace kavro
