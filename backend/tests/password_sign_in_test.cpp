/*
 * Signs in over real sockets to a backend in this process and checks two sides of guessing: wrong
 * passwords hold up the account, and checking guesses does not hold up other requests. The server
 * closes each connection after its answer, so a closed socket marks a complete reply. Throttle
 * waits pass by moving the backend's clock, not by sleeping.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include "backend/secrets.h"
#include "backend/tests/backend_test_server.h"

namespace kavro::backend {
namespace {

using testing::BackendTestServer;
using testing::signInRequest;
using testing::waitUntil;

QByteArray statusLine(const QByteArray& answer) { return answer.left(answer.indexOf("\r\n")); }

QByteArray bodyOf(const QByteArray& answer) { return answer.mid(answer.indexOf("\r\n\r\n") + 4); }

TEST(PasswordSignIn, AGuesserOfOneAccountIsHeldUpEvenWithTheRightPassword) {
    BackendTestServer backend;
    // exchange returns only after the answer, so all five failures are recorded before the right
    // password is tried.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(statusLine(backend.exchange(signInRequest("guess-" + QByteArray::number(i)))),
                  "HTTP/1.1 400 Bad Request");
    }
    const QByteArray held = backend.exchange(signInRequest());
    EXPECT_EQ(statusLine(held), "HTTP/1.1 429 Too Many Requests");
    EXPECT_EQ(QJsonDocument::fromJson(bodyOf(held)).object()["code"], "over_request_rate_limit");
    // 30'000 ms are enough after five failures: the attempt refused with 429 did not lengthen the
    // wait.
    backend.nowMs += 30'000;
    EXPECT_EQ(statusLine(backend.exchange(signInRequest())), "HTTP/1.1 200 OK");
}

// While sixteen guesses are being checked, a signed-in member's request is answered: the checks run
// away from the thread that serves requests.
TEST(PasswordSignIn, GuessesAreCheckedAwayFromTheThreadThatServesRequests) {
    BackendTestServer backend;
    // Sixteen accounts with a password, so that every guess costs a real check.
    const PasswordHash hash = hashPassword("the-right-one");
    for (int i = 0; i < 16; ++i) {
        const QString user = backend.server->store().addUser(QString("guessed-%1@example.com").arg(i));
        backend.server->store().setPassword(user, hash.hash, hash.salt, hash.iterations);
    }
    const QByteArray signedIn = bodyOf(backend.exchange(signInRequest()));
    const QByteArray token = QJsonDocument::fromJson(signedIn).object()["access_token"].toString().toLatin1();
    ASSERT_FALSE(token.isEmpty());

    std::vector<std::unique_ptr<QTcpSocket>> guesses;
    for (int i = 0; i < 16; ++i) {
        const QByteArray body =
            R"({"email":"guesser-)" + QByteArray::number(i) + R"(@example.com","password":"x"})";
        guesses.push_back(backend.connect());
        guesses.back()->write(
            "POST /auth/v1/token?grant_type=password HTTP/1.1\r\napikey: test-key\r\n"
            "Content-Length: " +
            QByteArray::number(body.size()) + "\r\n\r\n" + body);
    }
    // Sent after the guesses: a server that worked through requests one by one would answer it
    // last.
    auto member = backend.connect();
    member->write("GET /auth/v1/user HTTP/1.1\r\napikey: test-key\r\nAuthorization: Bearer " + token +
                  "\r\n\r\n");
    const auto answered = [](const std::unique_ptr<QTcpSocket>& socket) {
        return socket->state() == QAbstractSocket::UnconnectedState;
    };
    // -1 means that the member has no answer yet. The count is taken once, at the first check that
    // finds the member's socket closed, since later checks would see more guesses answered. A
    // count of 16 would mean that the member had waited for all of them.
    int guessesAnsweredBefore = -1;
    ASSERT_TRUE(waitUntil([&] {
        if (guessesAnsweredBefore < 0 && answered(member)) {
            guessesAnsweredBefore = static_cast<int>(std::count_if(guesses.begin(), guesses.end(), answered));
        }
        return std::all_of(guesses.begin(), guesses.end(), answered) && answered(member);
    }));
    // What arrived before the server closed the connection can still be read.
    EXPECT_EQ(statusLine(member->readAll()), "HTTP/1.1 200 OK");
    EXPECT_LT(guessesAnsweredBefore, 16);
    for (const auto& guess : guesses) EXPECT_EQ(statusLine(guess->readAll()), "HTTP/1.1 400 Bad Request");
}

}  // namespace
}  // namespace kavro::backend
