// The voice service as the real local backend serves it: signed in with the demo account's
// password, a voice change runs from its upload to its result audio; other sessions are refused.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include "backend/testing/backend_process.h"
#include "backend/voice/voice_media.h"
#include "document/format_error.h"
#include "platform/protocol/auth_wire.h"
#include "platform/testing/qt_await.h"
#include "speech/voice/qt_awaiters.h"
#include "speech/voice/tests/testing/bytes_stream.h"
#include "speech/voice/tests/testing/run_async.h"
#include "speech/voice/voice_service_client.h"

namespace kavro {
namespace {

using testing::runAsync;
using namespace wire;

// GoogleTest builds the fixture anew for each test, so the two tests do not share a backend object
// or a session.
class VoiceOnTheLocalBackend : public ::testing::Test {
protected:
    // The demo account's access token, from the backend's password grant.
    QString signIn() {
        QNetworkRequest request(
            backend.baseAddress().resolved(QUrl(QString(kTokenPath) + "?grant_type=password")));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        request.setRawHeader(kApiKeyHeader, QByteArray(testing::kTestPublicKey));
        const QJsonObject body{{kEmail, testing::kDemoEmail}, {kPassword, testing::kDemoPassword}};
        QNetworkReply* reply = network.post(request, QJsonDocument(body).toJson());
        // The reply arrives through the event loop, so the body can be read only after this wait.
        EXPECT_TRUE(testing::waitUntil([&] { return reply->isFinished(); }));
        // deleteLater() leaves the deletion to the event loop, so the reply can still be read on
        // the next line.
        reply->deleteLater();
        // A refused grant or a body that is not JSON ends as an empty string here, because a
        // missing key reads as an empty value. Callers have to check for that.
        return QJsonDocument::fromJson(reply->readAll()).object().value(kAccessToken).toString();
    }
    VoiceServiceClient clientFor(QString token, QString workspace) {
        // The token is captured by value because the returned client keeps calling this function
        // after clientFor() has ended.
        return VoiceServiceClient({backend.baseAddress(), [token] { return token; }, workspace});
    }
    // Runs the task to its end and returns the error text, or "(succeeded)" when nothing was
    // thrown. Only FormatError is caught, so another kind of exception still fails the test.
    static std::string failureOf(Async<Json> task) {
        try {
            runAsync(std::move(task));
        } catch (const FormatError& error) {
            return error.what();
        }
        return "(succeeded)";
    }

    // Declared before the network manager, so it is destroyed after it.
    testing::BackendProcess backend;
    QNetworkAccessManager network;
};

TEST_F(VoiceOnTheLocalBackend, AMemberChangesAVoiceFromUploadToResultAudio) {
    const QString token = signIn();
    ASSERT_FALSE(token.isEmpty());
    VoiceServiceClient client = clientFor(token, testing::kDemoWorkspace);
    const Json capabilities = runAsync(client.getMediaCapabilities());
    EXPECT_EQ(capabilities["contract"], "tembrin_dubbing_v1");
    const std::string voice = capabilities["voices"][0]["id"];

    // The 1500 ms length is checked again on the result: a voice change has to keep the timing of
    // its source.
    const QByteArray audio = backend::toneWav(1500);
    const Json created =
        runAsync(client.uploadMediaImport(std::make_unique<testing::BytesStream>(audio), audio.size(), {}));
    const std::string id = jobId(created);
    EXPECT_TRUE(isValidImportId(id));
    runAsync(client.processMediaImport(id, {{"operation", "convert"},
                                            {"voice_id", voice},
                                            {"format", "wav"},
                                            {"text", ""},
                                            {"consent", true},
                                            {"background", "replace"},
                                            {"source_language", "fr"},
                                            {"target_language", "en"},
                                            {"original_gain", 0.13}}));
    std::vector<std::string> seen;
    // Reads the job until it is no longer active, ten states at most. A job that stays active
    // therefore fails the check below instead of hanging the test. The first pass stores a state
    // before the loop can end, so seen.back() has a value.
    for (Json job = runAsync(client.getMediaImport(id)); seen.size() < 10;
         job = runAsync(client.getMediaImport(id))) {
        seen.push_back(jobStatus(job));
        if (!isJobActive(job)) break;
    }
    EXPECT_EQ(seen.back(), "succeeded");
    EXPECT_EQ(backend::wavDurationMs(runAsync(client.downloadResultContent(id))), 1500);
}

TEST_F(VoiceOnTheLocalBackend, OnlySignedInMembersOfTheWorkspaceAreServed) {
    // The two refusals have different texts, which shows which check stopped the request: here the
    // session is unknown, while below a real session asks for a workspace it does not belong to.
    EXPECT_EQ(failureOf(clientFor("not-a-session", testing::kDemoWorkspace).getMediaCapabilities()),
              "Session Molvane expirée. Reconnectez-vous.");
    EXPECT_EQ(failureOf(clientFor(signIn(), "another-workspace").getMediaCapabilities()),
              "Accès à cet espace de travail refusé.");
}

}  // namespace
}  // namespace kavro
