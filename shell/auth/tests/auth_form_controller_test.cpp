/*
 * Tests the form controller against a fake service and a hand-moved clock, then the guard's
 * timeout and answer parsing on their own. The fake completes each call at once with a preset
 * success or failure and counts code requests, sign-outs and password changes, so a test can tell
 * a call that was refused by the backend from one that was never sent. Waits and lifetimes are
 * tested by adding to the clock, without real delays.
 */
#include "shell/auth/auth_form_controller.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QPromise>

#include "platform/testing/qt_await.h"
#include "platform/testing/test_application.h"
#include "shell/auth/backend_sign_in_service.h"
#include "shell/backend/backend_error.h"
#include "shell/backend/future_utils.h"

namespace kavro {
namespace {

using testing::await;

// Lower case, because the form's normalised address is compared with it.
const AccountIdentity kAnna{"user-anna", "anna@example.com"};

// Answers as told, counts the calls; the signed-in account is a field.
class FakeSignInService : public SignInService {
public:
    // Set by a correct password or a verified code and cleared by signOutLocal(), so it stands for
    // the client's session.
    std::optional<AccountIdentity> signedIn;
    // A null pointer means the call succeeds; this holds for the three failure fields.
    std::exception_ptr codeFailure;
    std::exception_ptr passwordFailure;
    std::exception_ptr saveFailure;
    PasswordGuidance guidance = PasswordGuidance::verify;
    int codeRequests = 0;
    int signOuts = 0;
    int passwordsSet = 0;

    std::optional<AccountIdentity> currentAccount() const override { return signedIn; }
    QFuture<void> signOutLocal() override {
        ++signOuts;
        signedIn.reset();
        return QtFuture::makeReadyFuture();
    }
    QFuture<void> requestOtpEligibility(const QString&) override {
        ++codeRequests;
        return codeFailure ? failedFuture<void>(codeFailure) : QtFuture::makeReadyFuture();
    }
    QFuture<PasswordGuidance> checkPasswordCreationGuard(const QString&) override {
        return QtFuture::makeReadyFuture(guidance);
    }
    QFuture<void> passwordSignIn(const QString&, const QString&) override {
        if (passwordFailure) {
            return failedFuture<void>(passwordFailure);
        }
        // Reached only without a preset failure, so a refused password leaves the signed-in
        // account as it was.
        signedIn = kAnna;
        return QtFuture::makeReadyFuture();
    }
    QFuture<AccountIdentity> verifyEmailCode(const QString& email, const QString&) override {
        // Verifying a code signs the user in, as with the real service. Password flows therefore
        // have a session before the new password is saved.
        signedIn = kAnna;
        return QtFuture::makeReadyFuture(AccountIdentity{kAnna.userId, email});
    }
    QFuture<void> setAccountPassword(const QString&) override {
        // Counted before the outcome is chosen, so this is the number of attempts, including
        // failed ones.
        ++passwordsSet;
        return saveFailure ? failedFuture<void>(saveFailure) : QtFuture::makeReadyFuture();
    }
};

// Each test gets a fresh service, clock and form. The form is declared last because it refers to
// the other two, and is thus destroyed first.
class AuthFormControllerTest : public ::testing::Test {
protected:
    void SetUp() override { testing::ensureTestApplication<QCoreApplication>(); }

    FakeSignInService service;
    qint64 now = 1'000'000;
    // The lambda reads the field at each call, so adding to now moves the form's time at once.
    AuthFormController form{service, [this] { return now; }};
};

// Follows one wait to its exact end. The code is sent at 1,000,000, so the wait ends at 1,060,000.
TEST_F(AuthFormControllerTest, CodeSentStartsTheMinuteWaitAndASecondRequestSendsNothing) {
    int notifications = 0;
    QObject::connect(&form, &AuthFormController::changed, [&] { ++notifications; });
    await(form.sendSignInCode("  Anna@Example.COM "));
    EXPECT_EQ(form.email(), "anna@example.com");
    EXPECT_EQ(form.step(), AuthStep::code);
    EXPECT_EQ(form.resendCountdownSeconds(), 60);
    EXPECT_TRUE(form.resendTickerActive());
    EXPECT_FALSE(form.busy());
    EXPECT_EQ(notifications, 2) << "busy on, busy off";

    // At 1,059,001 there are 999 ms left, shown as 1 second: the countdown must not read 0 while a
    // request is still held back.
    now += 59'001;
    EXPECT_EQ(form.resendCountdownSeconds(), 1) << "rounded up";
    await(form.sendSignInCode("anna@example.com"));
    EXPECT_EQ(service.codeRequests, 1);
    // Now exactly 1,060,000: the end of the wait already allows a new request.
    now += 999;
    await(form.sendSignInCode("anna@example.com"));
    EXPECT_EQ(service.codeRequests, 2);
}

// Only the rate limit starts the minute's wait; an address that is not eligible or a network
// failure leaves the user free to try again at once.
TEST_F(AuthFormControllerTest, RefusedCodeRequestsShowTheirMessage) {
    const struct {
        std::exception_ptr failure;
        const char* message;
        int countdown;
    } cases[] = {
        {std::make_exception_ptr(AuthError(429, "x", "")),
         "Trop de demandes. Patientez avant de demander un nouveau code.", 60},
        {std::make_exception_ptr(AuthError(
             0, "email_not_eligible", "Utilisez votre e-mail Molvane ou celui validé pour votre workspace.")),
         "Utilisez votre e-mail Molvane ou celui validé pour votre workspace.", 0},
        {std::make_exception_ptr(TransportError("offline")),
         "Envoi indisponible. Vérifiez votre réseau puis réessayez.", 0},
    };
    for (const auto& c : cases) {
        // Clears the 60 s wait left by the first case; the clock stands still here, so the next
        // request would otherwise be held back.
        form.resetAuthForm();
        service.codeFailure = c.failure;
        await(form.sendSignInCode("anna@example.com"));
        EXPECT_EQ(form.message(), QString::fromUtf8(c.message));
        EXPECT_EQ(form.step(), AuthStep::credentials) << "a refused request stays on the credentials";
        EXPECT_EQ(form.resendCountdownSeconds(), c.countdown);
    }
}

// Takes the same call through a refusal, a network failure and a success. Advice comes back only
// for the refusal.
TEST_F(AuthFormControllerTest, WrongPasswordShowsTheMessageAndReturnsTheGuardsAdvice) {
    service.passwordFailure =
        std::make_exception_ptr(AuthError(400, "invalid_credentials", "Invalid login credentials"));
    service.guidance = PasswordGuidance::create;
    EXPECT_EQ(await(form.signInWithPassword("anna@example.com", "nope")), PasswordGuidance::create);
    EXPECT_EQ(form.message(), "Le mot de passe saisi est incorrect.");
    EXPECT_FALSE(form.busy());

    // The guidance is still create, so the empty result shows that a network failure is not
    // treated as a wrong password.
    service.passwordFailure = std::make_exception_ptr(TransportError("offline"));
    EXPECT_EQ(await(form.signInWithPassword("anna@example.com", "nope")), std::nullopt);
    EXPECT_EQ(form.message(), "Connexion indisponible. Vérifiez votre réseau.");

    // A success must also remove the message left by the previous failure.
    service.passwordFailure = nullptr;
    EXPECT_EQ(await(form.signInWithPassword("anna@example.com", "right")), std::nullopt);
    EXPECT_EQ(form.message(), std::nullopt);
    EXPECT_EQ(service.signedIn, kAnna);
}

// Runs the flow twice to fix the limit: saving after exactly 600,000 ms is accepted, after 601,000
// ms it is refused.
TEST_F(AuthFormControllerTest, CreatePasswordFlowKeepsTheVerifiedAccountForTenMinutes) {
    for (const qint64 waitedMs : {qint64{600'000}, qint64{601'000}}) {
        form.resetAuthForm();
        await(form.switchAuthIntent(AuthIntent::createPassword));
        await(form.sendSignInCode("anna@example.com"));
        await(form.verifySignInCode(" 123456 "));
        EXPECT_EQ(form.step(), AuthStep::newPassword);
        EXPECT_TRUE(form.isPasswordFlowOpen());
        EXPECT_EQ(form.verifiedAccount(), kAnna);
        // The ticker started by the code request has to stop once the code is accepted, since the
        // countdown is no longer needed.
        EXPECT_FALSE(form.resendTickerActive());

        now += waitedMs;
        await(form.saveNewPassword("a-good-password"));
        if (waitedMs == 600'000) {
            EXPECT_EQ(service.passwordsSet, 1);
            EXPECT_EQ(form.intent(), AuthIntent::otp);
            EXPECT_EQ(form.step(), AuthStep::credentials);
            EXPECT_FALSE(form.verifiedAccount());
        } else {
            // The count is still the 1 from the first round, so the form refused by itself without
            // calling the service.
            EXPECT_EQ(service.passwordsSet, 1) << "nothing sent after ten minutes";
            EXPECT_EQ(form.message(),
                      "Vérifiez à nouveau votre adresse e-mail avant de modifier le mot de passe.");
            // The step does not change on expiry; only the message tells the user to verify the
            // address again.
            EXPECT_EQ(form.step(), AuthStep::newPassword);
        }
        now += 61'000;
    }
}

// The verified code has already signed the user in. Leaving before a password is saved must undo
// that, or the user would stay signed in from an unfinished flow.
TEST_F(AuthFormControllerTest, LeavingAVerifiedPasswordFlowSignsOut) {
    await(form.switchAuthIntent(AuthIntent::resetPassword));
    await(form.sendSignInCode("anna@example.com"));
    await(form.verifySignInCode("123456"));
    ASSERT_EQ(form.step(), AuthStep::newPassword);
    await(form.switchAuthIntent(AuthIntent::password));
    EXPECT_EQ(service.signOuts, 1);
    EXPECT_FALSE(service.signedIn);
    EXPECT_EQ(form.intent(), AuthIntent::password);
    EXPECT_EQ(form.step(), AuthStep::credentials);
    EXPECT_FALSE(form.verifiedAccount());
}

// With the otp intent the sign-in itself is the end, so the form stays on the code step and
// reports no open password flow.
TEST_F(AuthFormControllerTest, OtpCodeSignsInWithoutAPasswordStep) {
    await(form.sendSignInCode("anna@example.com"));
    await(form.verifySignInCode("123456"));
    EXPECT_EQ(form.step(), AuthStep::code) << "the root follows the sign-in";
    EXPECT_FALSE(form.isPasswordFlowOpen());
    EXPECT_EQ(service.signedIn, kAnna);
}

TEST_F(AuthFormControllerTest, NoNotificationAfterDispose) {
    int notifications = 0;
    QObject::connect(&form, &AuthFormController::changed, [&] { ++notifications; });
    // Starts the resend ticker, so the last check shows that dispose() stops a running one.
    await(form.sendSignInCode("anna@example.com"));
    form.dispose();
    // Taken after dispose(), so the comparison covers just the two calls that follow.
    const int before = notifications;
    form.resetAuthForm();
    await(form.switchAuthIntent(AuthIntent::password));
    EXPECT_EQ(notifications, before);
    EXPECT_FALSE(form.resendTickerActive());
}

TEST(GuardTimeout, AGuardThatDoesNotAnswerGivesVerify) {
    testing::ensureTestApplication<QCoreApplication>();
    // Started but left unfinished, so only the 20 ms timer can settle the first case.
    QPromise<PasswordGuidance> never;
    never.start();
    EXPECT_EQ(await(withGuardTimeout(never.future(), 20)), PasswordGuidance::verify);
    // The timer can only give verify, so reset proves that the guard's own answer was passed on.
    EXPECT_EQ(await(withGuardTimeout(QtFuture::makeReadyFuture(PasswordGuidance::reset), 1000)),
              PasswordGuidance::reset);
    EXPECT_EQ(await(withGuardTimeout(failedFuture<PasswordGuidance>(TransportError("x")), 1000)),
              PasswordGuidance::verify);
    never.finish();
}

// Creating needs a member with either no password set or a missing user plus explicit permission.
// The "yes" row shows that membership must be a JSON boolean.
TEST(GuardAnswer, AdviceFromTheProcedure) {
    const struct {
        const char* json;
        PasswordGuidance expected;
    } cases[] = {
        {R"({"is_member":true,"password_status":"password_exists"})", PasswordGuidance::reset},
        {R"({"is_member":true,"password_status":"password_not_set"})", PasswordGuidance::create},
        {R"({"is_member":true,"password_status":"auth_user_missing","allow_create_password":true})",
         PasswordGuidance::create},
        {R"({"is_member":true,"password_status":"auth_user_missing","allow_create_password":false})",
         PasswordGuidance::verify},
        {R"({"is_member":false,"password_status":"password_exists"})", PasswordGuidance::verify},
        {R"({"is_member":"yes","password_status":"password_exists"})", PasswordGuidance::verify},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(guidanceFromGuardAnswer(QJsonDocument::fromJson(c.json).object()), c.expected) << c.json;
    }
    // An array is not an object, so the advice is verify before any field matters.
    EXPECT_EQ(guidanceFromGuardAnswer(QJsonArray{}), PasswordGuidance::verify);
}

}  // namespace
}  // namespace kavro
