/*
 * Checks the authentication client end to end: sign-in, email codes, token refresh, restoring a
 * session and failures of the transport. Each test but the one without a server starts a backend
 * process of its own, so passwords, codes and rate limits do not carry over between tests. The
 * session goes into a MemorySecureStore that the test can read or fill directly, which shows what
 * the client persisted and lets a second client start from it.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>

#include "backend/testing/backend_process.h"
#include "platform/protocol/auth_wire.h"
#include "platform/testing/qt_await.h"
#include "platform/testing/test_application.h"
#include "platform/testing/test_files.h"
#include "shell/backend/backend_client.h"
#include "shell/backend/backend_error.h"
#include "shell/backend/memory_secure_store.h"
#include "shell/backend/testing/backend_client_for_tests.h"

namespace kavro {
namespace {

using testing::await;
using testing::BackendProcess;
using testing::kDemoEmail;
using testing::kDemoPassword;

// The error code that a failed future carries; fails the test when it did not fail that way.
template <typename T>
QString authErrorCode(QFuture<T> future) {
    // Only AuthError is turned into a code; an unrelated exception passes through and fails the
    // test by itself.
    try {
        await(future);
    } catch (const AuthError& error) {
        return error.code();
    }
    // A non-fatal failure is used because the fatal gtest macros need a function that returns
    // void.
    ADD_FAILURE() << "expected an authentication error";
    return {};
}

class AuthClientTest : public ::testing::Test {
protected:
    void SetUp() override { testing::ensureTestApplication<QCoreApplication>(); }

    // Returns a client that has finished initialize(), so any stored session has already been
    // restored or dropped. The SessionStore refers to the given secure store, so a test declares
    // that store before the client and it is destroyed after it.
    std::unique_ptr<BackendClient> newClient(BackendProcess& backend, SecureStore& secure) {
        stores_.push_back(std::make_unique<SessionStore>(secure));
        auto client = configureBackendClient(testing::clientConfigFor(backend), *stores_.back());
        await(client->initialize());
        return client;
    }

    // Held by pointer so that a SessionStore keeps its address when a second client makes the
    // vector grow.
    std::vector<std::unique_ptr<SessionStore>> stores_;
};

TEST_F(AuthClientTest, PasswordSignInStoresTheSessionAndSignOutDeletesIt) {
    BackendProcess backend;
    MemorySecureStore secure;
    auto client = newClient(backend, secure);
    std::vector<AuthEventKind> events;
    // Connected after newClient() has finished initializing, so the initial session event is not
    // in the list.
    QObject::connect(client.get(), &BackendClient::authStateChanged,
                     [&](const AuthStateEvent& event) { events.push_back(event.kind); });

    // The refused attempt must emit nothing: the list checked at the end holds one sign-in and one
    // sign-out.
    EXPECT_EQ(authErrorCode(client->auth().signInWithPassword(kDemoEmail, "wrong-password")),
              wire::kInvalidCredentials);
    const AuthSession session = await(client->auth().signInWithPassword(kDemoEmail, kDemoPassword));
    EXPECT_EQ(session.user.email, kDemoEmail);
    EXPECT_FALSE(session.user.emailConfirmedAt.isEmpty());
    EXPECT_EQ(client->currentAccessToken(), session.accessToken);
    const auto stored = await(secure.read(kSessionKey));
    ASSERT_TRUE(stored);
    EXPECT_EQ(authSessionFromText(*stored), session);

    // Not awaited: the token must be gone as soon as the call returns.
    client->auth().signOutLocal();
    EXPECT_FALSE(client->currentAccessToken());
    EXPECT_FALSE(await(secure.read(kSessionKey)));
    EXPECT_EQ(events, (std::vector{AuthEventKind::signedIn, AuthEventKind::signedOut}));
}

TEST_F(AuthClientTest, EmailCodeSignInNeedsTheCodeAndThisClientsVerifier) {
    BackendProcess backend;
    MemorySecureStore secure;
    auto client = newClient(backend, secure);
    await(client->auth().sendEmailCode(kDemoEmail));
    const QString code = backend.lastCodeFor(kDemoEmail);
    ASSERT_EQ(code.size(), 6);

    // Another machine that saw the code but holds no verifier cannot use it.
    MemorySecureStore otherSecure;
    // The second client has its own empty store, so it shares nothing with the one that asked for
    // the code. Its refused attempt must not use the code up either, as the first client signs in
    // with the same code next.
    auto other = newClient(backend, otherSecure);
    EXPECT_EQ(authErrorCode(other->auth().verifyEmailCode(kDemoEmail, code)), wire::kOtpExpired);

    const AuthSession session = await(client->auth().verifyEmailCode(kDemoEmail, code));
    EXPECT_EQ(session.user.email, kDemoEmail);
    // A code works once.
    client->auth().signOutLocal();
    EXPECT_EQ(authErrorCode(client->auth().verifyEmailCode(kDemoEmail, code)), wire::kOtpExpired);
}

TEST_F(AuthClientTest, CodeRequestsAreRateLimitedAndCodesExpire) {
    // With a lifetime of 0 the code has expired by the time it is tried.
    BackendProcess backend({"--code-lifetime", "0"});
    MemorySecureStore secure;
    auto client = newClient(backend, secure);
    await(client->auth().sendEmailCode(kDemoEmail));
    // Written out instead of using authErrorCode() because the HTTP status is checked too.
    try {
        await(client->auth().sendEmailCode(kDemoEmail));
        ADD_FAILURE() << "a second code within a minute was sent";
    } catch (const AuthError& error) {
        EXPECT_EQ(error.status(), 429);
        EXPECT_EQ(error.code(), wire::kEmailRateLimit);
    }
    // The refused second request sent no mail, so this is the first code. The client asked for it
    // itself, which leaves its age as the reason for the refusal.
    EXPECT_EQ(authErrorCode(client->auth().verifyEmailCode(kDemoEmail, backend.lastCodeFor(kDemoEmail))),
              wire::kOtpExpired);
}

TEST_F(AuthClientTest, RefreshReplacesTheTokensAndRetiresTheOldOnes) {
    BackendProcess backend;
    MemorySecureStore secure;
    auto client = newClient(backend, secure);
    const AuthSession first = await(client->auth().signInWithPassword(kDemoEmail, kDemoPassword));
    const QFuture<AuthSession> refreshing = client->auth().refreshSession();
    // Called before the first refresh is awaited, so that it is still running and can be joined.
    const QFuture<AuthSession> joined = client->auth().refreshSession();
    const AuthSession second = await(refreshing);
    // A second refresh would have retired the first one's tokens: the joined call gives the same.
    EXPECT_EQ(await(joined), second);
    EXPECT_NE(second.accessToken, first.accessToken);
    EXPECT_NE(second.refreshToken, first.refreshToken);
    EXPECT_EQ(authSessionFromText(*await(secure.read(kSessionKey))), second);

    // The replaced session, stored elsewhere, cannot be refreshed again.
    MemorySecureStore stale;
    await(stale.write(kSessionKey,
                      authSessionToText(AuthSession{first.accessToken, first.refreshToken, 0, first.user})));
    // The refused refresh must not make initialize() fail: the client starts normally, only
    // without a token.
    auto restored = newClient(backend, stale);
    EXPECT_FALSE(restored->currentAccessToken());
}

TEST_F(AuthClientTest, RestoreAtStartSignsInAgainAndRefreshesAnExpiredSession) {
    BackendProcess backend({"--access-lifetime", "30"});
    MemorySecureStore secure;
    {
        // The inner scope destroys this client, so only the secure store carries the session over
        // to the next one.
        auto client = newClient(backend, secure);
        await(client->auth().signInWithPassword(kDemoEmail, kDemoPassword));
    }
    const AuthSession stored = *authSessionFromText(*await(secure.read(kSessionKey)));
    // 30 s is inside the refresh margin: the restore refreshes before it announces the session.
    std::optional<AuthStateEvent> initial;
    SessionStore sessions(secure);
    // Built by hand because newClient() would initialize before the handler is connected, and the
    // initial session event would be missed.
    auto client = configureBackendClient(testing::clientConfigFor(backend), sessions);
    QObject::connect(client.get(), &BackendClient::authStateChanged, [&](const AuthStateEvent& event) {
        if (event.kind == AuthEventKind::initialSession) {
            initial = event;
        }
    });
    await(client->initialize());
    ASSERT_TRUE(initial && initial->session);
    EXPECT_EQ(initial->session->user, stored.user);
    // A changed refresh token proves that the refresh took place; the same user shows that it is
    // still the same sign-in.
    EXPECT_NE(initial->session->refreshToken, stored.refreshToken);
    EXPECT_EQ(authSessionFromText(*await(secure.read(kSessionKey))), initial->session);
}

TEST_F(AuthClientTest, UnreadableStoredSessionStartsSignedOut) {
    BackendProcess backend;
    MemorySecureStore secure;
    await(secure.write(kSessionKey, "not a session"));
    // newClient() awaits initialize(), so this also checks that text which cannot be parsed raises
    // no error.
    auto client = newClient(backend, secure);
    EXPECT_FALSE(client->currentAccessToken());
}

TEST_F(AuthClientTest, SetPasswordRefusesWeakOnesAndTheNewOneSignsIn) {
    BackendProcess backend;
    MemorySecureStore secure;
    auto client = newClient(backend, secure);
    await(client->auth().signInWithPassword(kDemoEmail, kDemoPassword));
    try {
        await(client->auth().setPassword("short"));
        ADD_FAILURE() << "a weak password was taken";
    } catch (const AuthError& error) {
        EXPECT_EQ(error.status(), 422);
        EXPECT_EQ(error.code(), wire::kWeakPassword);
    }
    // The refusal above must leave the session usable, since this change relies on the same
    // sign-in.
    await(client->auth().setPassword("a-longer-password"));
    client->auth().signOutLocal();
    // The old password has to stop working, not merely be joined by the new one.
    EXPECT_EQ(authErrorCode(client->auth().signInWithPassword(kDemoEmail, kDemoPassword)),
              wire::kInvalidCredentials);
    await(client->auth().signInWithPassword(kDemoEmail, "a-longer-password"));
}

TEST_F(AuthClientTest, NoServerIsATransportFailure) {
    BackendClientConfig config;
    // Nothing is expected to listen on port 1, so the connection fails before there is any HTTP
    // answer. The client must report that as a TransportError rather than an AuthError.
    config.baseAddress = QUrl("http://127.0.0.1:1");
    config.publicKey = "key";
    MemorySecureStore secure;
    SessionStore sessions(secure);
    auto client = configureBackendClient(config, sessions);
    EXPECT_THROW(await(client->auth().signInWithPassword(kDemoEmail, kDemoPassword)), TransportError);
}

TEST_F(AuthClientTest, AServerThatNeverAnswersFailsAtTheTransferTimeout) {
    BackendProcess backend;
    BackendClientConfig config = testing::clientConfigFor(backend);
    config.transferTimeoutMs = 300;
    MemorySecureStore secure;
    SessionStore sessions(secure);
    auto client = configureBackendClient(config, sessions);
    // Done before the pause, so that the sign-in is the request that meets the silent server.
    await(client->initialize());
    backend.pause();
    // Well inside the wait's own limit: only the transfer timeout can end the request.
    EXPECT_THROW(await(client->auth().signInWithPassword(kDemoEmail, kDemoPassword), 5000), TransportError);
    EXPECT_FALSE(client->currentUserId());
}

TEST_F(AuthClientTest, AGeneratedDemoPasswordIsNeverPrintedOnlyWrittenForTheOwner) {
    BackendProcess backend({}, testing::DemoPassword::generated);
    const QString file =
        QDir(backend.dataFolder()).filePath(QString("outbox/%1.password.txt").arg(kDemoEmail));
    // Takes everything after the first " : ", so "name : secret" and a newline gives "secret"; a
    // password that contained the separator would stay whole.
    const QString password = QString::fromUtf8(testing::readFileBytes(file)).section(" : ", 1).trimmed();
    ASSERT_GE(password.size(), 12);
    // Masks out the owner's read and write bits, which Qt reports under both Owner and User, and
    // expects nothing to remain. Mode 0600 passes, while 0640 leaves ReadGroup and fails.
    EXPECT_EQ(QFile::permissions(file) & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::Permissions());
    const QByteArray printed = backend.printed();
    EXPECT_TRUE(printed.contains(file.toUtf8())) << "the output says where it is";
    EXPECT_FALSE(printed.contains(password.toUtf8()));

    MemorySecureStore secure;
    auto client = newClient(backend, secure);
    // Signing in proves that the text taken from the file is the real password, so the check of
    // the printed output looked for the right thing.
    EXPECT_EQ(await(client->auth().signInWithPassword(kDemoEmail, password)).user.email, kDemoEmail);
}

}  // namespace
}  // namespace kavro
