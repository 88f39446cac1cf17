/*
 * Runs the form controller and the real service against a backend process, from the typed address
 * to the stored session. Codes are read back from the backend process, and sessions go to an
 * in-memory store that the tests inspect. Each test builds its own backend and client, so accounts
 * and passwords changed in one do not reach the next.
 */
#include <gtest/gtest.h>

#include "backend/testing/backend_process.h"
#include "platform/testing/qt_await.h"
#include "platform/testing/test_application.h"
#include "shell/auth/auth_form_controller.h"
#include "shell/auth/backend_sign_in_service.h"
#include "shell/backend/memory_secure_store.h"
#include "shell/backend/testing/backend_client_for_tests.h"

namespace kavro {
namespace {

using testing::await;
using testing::BackendProcess;
using testing::kDemoEmail;
using testing::kDemoPassword;

// Added to the backend at start; the password flow below gives this member a password.
constexpr char kNewMember[] = "new.member@kavro.local";

// The form on the real services and a real kavro-backend.
class SignInFlowTest : public ::testing::Test {
protected:
    // The order matters: the client's configuration is taken from the running backend, and the
    // client is initialised before the service and form use it.
    SignInFlowTest() {
        testing::ensureTestApplication<QCoreApplication>();
        backend = std::make_unique<BackendProcess>(QStringList{"--add-member", kNewMember});
        sessions = std::make_unique<SessionStore>(secure);
        client = configureBackendClient(testing::clientConfigFor(*backend), *sessions);
        await(client->initialize());
        service = std::make_unique<BackendSignInService>(*client);
        form = std::make_unique<AuthFormController>(*service);
    }

    // Declared in order of dependence. Members are destroyed in reverse, so the form goes before
    // the service it refers to, and the backend process goes last.
    std::unique_ptr<BackendProcess> backend;
    MemorySecureStore secure;
    std::unique_ptr<SessionStore> sessions;
    std::unique_ptr<BackendClient> client;
    std::unique_ptr<BackendSignInService> service;
    std::unique_ptr<AuthFormController> form;
};

TEST_F(SignInFlowTest, CodeSignInEndToEnd) {
    // Typed with a leading blank and capitals, while the code is fetched under kDemoEmail: the
    // flow works only if the form normalises the address before sending it.
    await(form->sendSignInCode(" DEMO@kavro.local"));
    ASSERT_EQ(form->step(), AuthStep::code) << form->message().value_or("").toStdString();
    await(form->verifySignInCode(backend->lastCodeFor(kDemoEmail)));
    EXPECT_EQ(form->message(), std::nullopt);
    ASSERT_TRUE(service->currentAccount());
    EXPECT_EQ(service->currentAccount()->email, kDemoEmail);
    EXPECT_TRUE(await(secure.read(kSessionKey))) << "the session is stored";
}

TEST_F(SignInFlowTest, UnknownAddressIsNotEligibleAndWrongCodeIsRefused) {
    await(form->sendSignInCode("stranger@example.com"));
    EXPECT_EQ(form->message(), "Utilisez votre e-mail Molvane ou celui validé pour votre workspace.");
    EXPECT_EQ(form->step(), AuthStep::credentials);

    // Possible straight away because the refusal above started no resend wait.
    await(form->sendSignInCode(kDemoEmail));
    await(form->verifySignInCode("not-the-code"));
    EXPECT_EQ(form->message(), "Code invalide ou expiré. Vérifiez le code ou demandez-en un nouveau.");
    // A refused code must leave no session behind.
    EXPECT_FALSE(service->currentAccount());
}

// Before sign-in the guard tells nobody which addresses have a password: every wrong password gets
// the general advice.
TEST_F(SignInFlowTest, WrongPasswordAdvisesFromTheGuard) {
    EXPECT_EQ(await(form->signInWithPassword(kDemoEmail, "wrong-password")), PasswordGuidance::verify);
    EXPECT_EQ(form->message(), "Le mot de passe saisi est incorrect.");
    EXPECT_EQ(await(form->signInWithPassword(kNewMember, "anything-at-all")), PasswordGuidance::verify);
    EXPECT_EQ(await(form->signInWithPassword("stranger@example.com", "x")), PasswordGuidance::verify);
    // An empty result means success here, since advice is returned only after a refusal; the
    // account check below confirms it.
    EXPECT_EQ(await(form->signInWithPassword(kDemoEmail, kDemoPassword)), std::nullopt);
    EXPECT_EQ(service->currentAccount()->email, kDemoEmail);
}

// Ends by signing in again with the new password, which proves that the backend has really stored
// it.
TEST_F(SignInFlowTest, CreatePasswordThenSignInWithIt) {
    await(form->switchAuthIntent(AuthIntent::createPassword));
    await(form->sendSignInCode(kNewMember));
    await(form->verifySignInCode(backend->lastCodeFor(kNewMember)));
    ASSERT_EQ(form->step(), AuthStep::newPassword) << form->message().value_or("").toStdString();
    EXPECT_TRUE(form->isPasswordFlowOpen()) << "signed in, but the form stays until the password is saved";

    // Refused as too weak. The verified account is kept, so the next attempt needs no new code.
    await(form->saveNewPassword("short"));
    EXPECT_EQ(form->message(), "Choisissez un mot de passe plus fort.");
    await(form->saveNewPassword("my-new-password"));
    EXPECT_EQ(form->message(), std::nullopt);
    EXPECT_EQ(form->step(), AuthStep::credentials);
    EXPECT_EQ(form->intent(), AuthIntent::otp);

    // The verified code had already signed the member in; without this sign-out the final account
    // check would pass even if the new password were refused.
    await(service->signOutLocal());
    EXPECT_FALSE(await(secure.read(kSessionKey))) << "sign-out deletes the stored session";
    await(form->signInWithPassword(kNewMember, "my-new-password"));
    EXPECT_EQ(service->currentAccount()->email, kNewMember);
}

}  // namespace
}  // namespace kavro
