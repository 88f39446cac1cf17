/*
 * Runs the voice service client against a local test server that records what it receives, and
 * checks both the requests sent and the results or errors that come back. Most tests share one
 * fixture, which builds the client on first use and lets a test change the token between calls. A
 * second fixture takes an import through processing first, so that results and subtitles can be
 * downloaded. The last test uses a small TCP server of its own to measure how much of an endless
 * body the client accepts.
 */
#include "speech/voice/voice_service_client.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include "backend/voice/voice_media.h"
#include "document/format_error.h"
#include "platform/testing/qt_await.h"
#include "speech/voice/tests/testing/bytes_stream.h"
#include "speech/voice/tests/testing/run_async.h"
#include "speech/voice/tests/testing/voice_test_server.h"

namespace kavro {
namespace {

using testing::BytesStream;
using testing::kGoodToken;
using testing::kWorkspace;
using testing::runAsync;

// Runs the task and turns its outcome into text, so that one comparison covers every case: the
// message of a FormatError, "(transport)" for a failed connection or closed client, or
// "(succeeded)". The value of a successful task is dropped.
template <class T>
std::string failureOf(Async<T> task) {
    try {
        runAsync(std::move(task));
    } catch (const FormatError& error) {
        return error.what();
    } catch (const VoiceTransportError&) {
        return "(transport)";
    }
    return "(succeeded)";
}

class VoiceClientTest : public ::testing::Test {
protected:
    VoiceServiceClient& client() {
        // Built on first use, so a test can put a client with another configuration into client_
        // beforehand and still call client(). The token function reads the member at call time, so
        // a later assignment to token reaches an existing client.
        if (!client_) {
            client_ = std::make_unique<VoiceServiceClient>(
                VoiceServiceConfig{server.address(), [this] { return token; }, kWorkspace});
        }
        return *client_;
    }
    // Uploads a generated tone and returns the id of the new import, which the other calls need.
    std::string uploadedId(qint64 ms = 1000) {
        const QByteArray wav = backend::toneWav(ms);
        return jobId(
            runAsync(client().uploadMediaImport(std::make_unique<BytesStream>(wav), wav.size(), {})));
    }
    // Needs at least one recorded request, since back() on an empty list is undefined.
    const backend::RecordedVoiceRequest& lastRequest() const { return server.voice.requests().back(); }

    testing::VoiceTestServer server;
    // No value and an empty string are separate cases of being signed out, and both are tested.
    std::optional<QString> token = QString(kGoodToken);
    std::unique_ptr<VoiceServiceClient> client_;
};

TEST_F(VoiceClientTest, EveryCallSendsItsMethodPathHeadersAndBody) {
    const std::string id = uploadedId();
    const auto& upload = server.voice.requests().front();
    EXPECT_EQ(upload.method, "POST");
    EXPECT_EQ(upload.path, "/v1/media/imports");
    EXPECT_EQ(upload.query, "consent=true");
    EXPECT_EQ(upload.header("content-type"), "application/octet-stream");
    EXPECT_EQ(upload.header("content-length"), QByteArray::number(backend::toneWav(1000).size()));
    EXPECT_EQ(upload.body, backend::toneWav(1000));

    const QString path = "/v1/media/imports/" + QString::fromStdString(id);
    // One call and the request it should produce. The entries run in order on the same import, so
    // processing comes before the polls that follow it, and cancelling comes last.
    struct Call {
        std::function<void()> run;
        QString method, path, query, contentType;
        QByteArray body;
    };
    const Json processBody{{"operation", "translate"}, {"consent", true}, {"format", "wav"}};
    const std::vector<Call> calls{
        {[&] { runAsync(client().getMediaCapabilities()); }, "GET", "/v1/media/capabilities", "", "", ""},
        {[&] { runAsync(client().listSynthesisVoices()); }, "GET", "/v1/voices", "", "", ""},
        {[&] { runAsync(client().getMediaImport(id)); }, "GET", path, "", "", ""},
        {[&] { runAsync(client().processMediaImport(id, processBody)); }, "POST", path + "/process", "",
         "application/json", QByteArray::fromStdString(processBody.dump())},
        {[&] { runAsync(client().getMediaImport(id)); }, "GET", path, "", "", ""},
        {[&] { runAsync(client().getMediaImport(id)); }, "GET", path, "", "", ""},
        {[&] {
             // The service may refuse this call, and that does not matter here: failureOf()
             // absorbs the error so that the recorded request can still be checked. The two
             // downloads below do the same.
             failureOf(client().saveTranslation(id, "rev-1", {{"u1", 0.0, 0.5, "Bonjour", "Hello"}}));
         },
         "PUT", path + "/translation", "", "application/json",
         R"({"revision":"rev-1","units":[{"id":"u1","start":0.0,"end":0.5,"source":"Bonjour","text":"Hello"}]})"},
        {[&] { failureOf(client().downloadTranslatedSubtitles(id)); }, "GET", path + "/subtitles",
         "format=srt", "", ""},
        {[&] { failureOf(client().downloadResultContent(id)); }, "GET", path + "/content", "", "", ""},
        {[&] { runAsync(client().cancelMediaImport(id)); }, "POST", path + "/cancel", "", "application/json",
         "{}"},
    };
    for (const auto& call : calls) {
        call.run();
        const auto& request = lastRequest();
        SCOPED_TRACE(call.path.toStdString());
        EXPECT_EQ(request.method, call.method);
        EXPECT_EQ(request.path, call.path);
        EXPECT_EQ(request.query, call.query);
        EXPECT_EQ(request.header("authorization"), QByteArray("Bearer ") + kGoodToken);
        EXPECT_EQ(request.header("x-workspace-id"), kWorkspace);
        EXPECT_EQ(request.header("content-type"), call.contentType.toUtf8());
        EXPECT_EQ(request.body, call.body);
    }
}

TEST_F(VoiceClientTest, TheTokenIsReadAfreshForEveryRequest) {
    runAsync(client().getMediaCapabilities());
    // The client already exists and has made a request, so the new value can reach the server only
    // if the token is read again.
    token = "token-refreshed";
    EXPECT_EQ(failureOf(client().getMediaCapabilities()), "Session Molvane expirée. Reconnectez-vous.");
    EXPECT_EQ(lastRequest().header("authorization"), "Bearer token-refreshed");
}

TEST_F(VoiceClientTest, WithoutASessionNothingIsSent) {
    const std::string id = uploadedId();
    // Drops the upload from the record, so that the final check covers only the calls made without
    // a session.
    server.voice.clearRequests();
    for (const std::optional<QString>& missing : {std::optional<QString>(), std::optional<QString>("")}) {
        token = missing;
        const std::string signedOut = "Reconnectez votre compte Molvane.";
        EXPECT_EQ(failureOf(client().getMediaCapabilities()), signedOut);
        EXPECT_EQ(failureOf(client().listSynthesisVoices()), signedOut);
        EXPECT_EQ(failureOf(client().getMediaImport(id)), signedOut);
        EXPECT_EQ(failureOf(client().processMediaImport(id, Json::object())), signedOut);
        EXPECT_EQ(failureOf(client().cancelMediaImport(id)), signedOut);
        EXPECT_EQ(failureOf(client().saveTranslation(id, "r", {})), signedOut);
        EXPECT_EQ(failureOf(client().downloadResultContent(id)), signedOut);
        EXPECT_EQ(failureOf(client().downloadTranslatedSubtitles(id)), signedOut);
        // The announced size matches the four bytes of "RIFF", so a wrong length cannot be the
        // reason for the refusal.
        EXPECT_EQ(failureOf(client().uploadMediaImport(std::make_unique<BytesStream>("RIFF"), 4, {})),
                  signedOut);
    }
    EXPECT_TRUE(server.voice.requests().empty());
}

TEST_F(VoiceClientTest, MalformedIdsAreRefusedBeforeAnyRequest) {
    // An id has 36 characters, hexadecimal digits in groups of 8-4-4-4-12, in either case. The bad
    // ones have 35 characters, 37 characters, 36 with a "g", and a path that would lead out of the
    // imports.
    const std::string valid = "0123abcd-0123-4567-89ab-0123456789AB";
    for (const std::string& id :
         {valid.substr(1), valid + "0", "g" + valid.substr(1), std::string("../capabilities")}) {
        EXPECT_EQ(failureOf(client().getMediaImport(id)), "Réponse Tembrin invalide.") << id;
        EXPECT_EQ(failureOf(client().cancelMediaImport(id)), "Réponse Tembrin invalide.") << id;
        EXPECT_EQ(failureOf(client().downloadResultContent(id)), "Réponse Tembrin invalide.") << id;
    }
    EXPECT_TRUE(server.voice.requests().empty());
    // The same shape is accepted here, and the error is now the answer of the service, which does
    // not know this id.
    EXPECT_EQ(failureOf(client().getMediaImport(valid)),
              "Import Tembrin introuvable.");  // 36 characters go out
}

TEST_F(VoiceClientTest, RefusalsOfTheServiceReachTheUserAsItsText) {
    // Set before the first client() call, which then keeps it. The token is good, so only the
    // workspace can cause the refusal.
    client_ = std::make_unique<VoiceServiceClient>(
        VoiceServiceConfig{server.address(), [] { return QString(kGoodToken); }, "ws-other"});
    EXPECT_EQ(failureOf(client().getMediaCapabilities()), "Accès à cet espace de travail refusé.");
}

TEST_F(VoiceClientTest, ClearTextOnlyToLoopback) {
    client_ = std::make_unique<VoiceServiceClient>(
        VoiceServiceConfig{QUrl("http://voice.example.org"), [] { return QString(kGoodToken); }, kWorkspace});
    EXPECT_EQ(failureOf(client().getMediaCapabilities()), "(transport)");
}

TEST_F(VoiceClientTest, UploadSizesAtAndPastTheLimit) {
    const auto upload = [&](qint64 announced, qsizetype actual) {
        return failureOf(client().uploadMediaImport(std::make_unique<BytesStream>(QByteArray(actual, 'a')),
                                                    announced, {}));
    };
    // The limit is 40 MiB, 40 × 1,048,576 = 41,943,040 bytes, and is itself allowed. An empty
    // upload is refused with the same text as one that is too large.
    EXPECT_EQ(upload(0, 0), "Import Tembrin limité à 40 Mo.");
    EXPECT_EQ(upload(41'943'041, 41'943'041), "Import Tembrin limité à 40 Mo.");
    // Has to come before the accepted upload below, which adds a request to the record.
    EXPECT_TRUE(server.voice.requests().empty());
    EXPECT_EQ(upload(41'943'040, 41'943'040), "(succeeded)");
    EXPECT_EQ(lastRequest().body.size(), 41'943'040);
}

TEST_F(VoiceClientTest, AStreamOfAnotherLengthThanAnnouncedFails) {
    // The announced size and the bytes delivered are set apart here, and the chunk size decides in
    // which read a difference shows up.
    const auto upload = [&](qint64 announced, qsizetype actual, qsizetype chunk) {
        return failureOf(client().uploadMediaImport(
            std::make_unique<BytesStream>(QByteArray(actual, 'a'), chunk), announced, {}));
    };
    EXPECT_EQ(upload(1'000'000, 1'000'001, 100'000), "Taille d’import invalide.");
    EXPECT_EQ(upload(1'000'000, 999'999, 100'000), "Taille d’import invalide.");
    // The first chunk fills the announced size exactly and the one extra byte comes in a second
    // chunk, so the stream has to be read to its end even after the announced size is reached.
    EXPECT_EQ(upload(1'000'000, 1'000'001, 1'000'000),
              "Taille d’import invalide.");  // excess in a later chunk
    EXPECT_EQ(upload(1'000'000, 1'000'000, 100'000), "(succeeded)");
}

TEST_F(VoiceClientTest, UploadProgressRisesToOne) {
    std::vector<double> fractions;
    const QByteArray audio(1'000'000, 'a');
    runAsync(client().uploadMediaImport(std::make_unique<BytesStream>(audio, 250'000), audio.size(),
                                        [&](double fraction) { fractions.push_back(fraction); }));
    // Four chunks of 250,000 bytes give quarters, which a double holds exactly, so comparing with
    // == is reliable here.
    EXPECT_EQ(fractions, (std::vector<double>{0.25, 0.5, 0.75, 1.0}));
}

TEST_F(VoiceClientTest, ClosingTheClientAbortsARunningUpload) {
    const QByteArray audio(41'943'040, 'a');
    bool closed = false;
    // At 64 KiB a chunk this upload takes 640 chunks, so the first progress report comes while
    // nearly the whole body is still to be sent.
    auto task = client().uploadMediaImport(
        std::make_unique<BytesStream>(audio, 64 * 1024), audio.size(), [&](double) {
            // Progress can be reported again before the timer fires; the flag keeps the close from
            // being scheduled twice.
            if (closed) return;
            closed = true;
            // Closing waits for the next turn of the event loop, so the client is not closed from
            // inside its own progress callback.
            QTimer::singleShot(0, [&] { client().closeVoiceServiceClient(); });
        });
    EXPECT_EQ(failureOf(std::move(task)), "(transport)");
    // How far the upload got depends on timing: the server recorded either nothing or a shorter
    // body.
    EXPECT_TRUE(server.voice.requests().empty() || lastRequest().body.size() < audio.size());
    client().closeVoiceServiceClient();  // nothing runs: does nothing
    EXPECT_NE(uploadedId(), "");         // the next upload gets a client of its own
}

// Unlike closeVoiceServiceClient(), after which an upload works again, shutdown() is final for the
// client.
TEST_F(VoiceClientTest, ShutdownFailsLaterRequests) {
    client().shutdown();
    EXPECT_EQ(failureOf(client().getMediaCapabilities()), "(transport)");
}

// Adds the steps that come before a download: script the service, upload, process and poll.
class VoiceDownloadTest : public VoiceClientTest {
protected:
    // An import processed with that operation and polled until it reached the status.
    std::string processed(const backend::VoiceScript& script, Json operation, const std::string& status) {
        // The script is set before the upload, so the whole life of the import runs under it.
        server.voice.setScript(script);
        const std::string id = uploadedId();
        // Adds the fields common to both operations to the ones given by the caller.
        operation.update(
            {{"consent", true}, {"format", "wav"}, {"source_language", "fr"}, {"target_language", "en"}});
        runAsync(client().processMediaImport(id, operation));
        // This loop has no limit of its own, so status has to be one that the operation really
        // reaches: "succeeded" for a voice change, "translated" for a translation.
        while (jobStatus(runAsync(client().getMediaImport(id))) != status) {
        }
        return id;
    }
    std::string finishedVoiceChange(const backend::VoiceScript& script) {
        return processed(script, {{"operation", "convert"}, {"voice_id", "conv-1"}}, "succeeded");
    }
    std::string translated(const backend::VoiceScript& script) {
        return processed(script, {{"operation", "translate"}}, "translated");
    }
};

TEST_F(VoiceDownloadTest, ResultContentAtTheCapAndOnePast) {
    backend::VoiceScript script;
    // The cap is 80 MiB, 80 × 1,048,576 = 83,886,080 bytes. A result of exactly that size passes,
    // and one more byte fails.
    script.contentBytes = 83'886'080;
    EXPECT_EQ(runAsync(client().downloadResultContent(finishedVoiceChange(script))).size(), 83'886'080);
    script.contentBytes = 83'886'081;
    // Processes a new import, because the changed script has to be in place before the result is
    // made.
    EXPECT_EQ(failureOf(client().downloadResultContent(finishedVoiceChange(script))),
              "Résultat Tembrin trop volumineux.");
}

TEST_F(VoiceDownloadTest, SubtitlesAtTheCapAndOnePast) {
    backend::VoiceScript script;
    // Subtitles have a much lower cap, 1 MiB, and their own error text.
    script.subtitleBytes = 1'048'576;
    EXPECT_EQ(runAsync(client().downloadTranslatedSubtitles(translated(script))).size(), 1'048'576);
    script.subtitleBytes = 1'048'577;
    EXPECT_EQ(failureOf(client().downloadTranslatedSubtitles(translated(script))),
              "Sous-titres trop volumineux.");
}

TEST_F(VoiceDownloadTest, RealResultsAndTheirRefusals) {
    const std::string id = finishedVoiceChange({});
    const QByteArray wav = runAsync(client().downloadResultContent(id));
    // The length of the default tone from uploadedId(), unchanged by the voice change.
    EXPECT_EQ(backend::wavDurationMs(wav), 1000);
    // A voice change makes no translation, so the service refuses the subtitles instead of sending
    // an empty file.
    EXPECT_EQ(failureOf(client().downloadTranslatedSubtitles(id)), "Aucune traduction disponible.");

    const QByteArray srt = runAsync(client().downloadTranslatedSubtitles(translated({})));
    EXPECT_EQ(srt.toStdString(),
              "1\n00:00:00,000 --> 00:00:00,500\nHello everyone.\n\n"
              "2\n00:00:00,500 --> 00:00:01,000\nThank you for being here.\n\n");
}

// Far above the 1 MiB cap plus what the kernel can buffer, so stopping early and reading
// everything give clearly different counts.
constexpr qint64 kEndlessBodyBytes = 256 * 1024 * 1024;

// The most the kernel buffers for a loopback receiver (its buffer grows up to this while it reads).
qint64 largestReceiveBuffer() {
    // On Linux this file holds three numbers, the minimum, default and maximum buffer size, and
    // the third is used. simplified() turns the tabs between them into single spaces for split().
    // Where the file cannot be read, 32 MiB is assumed.
    QFile limits("/proc/sys/net/ipv4/tcp_rmem");
    const QList<QByteArray> fields =
        limits.open(QIODevice::ReadOnly) ? limits.readAll().simplified().split(' ') : QList<QByteArray>{};
    return fields.size() == 3 ? fields[2].toLongLong() : 32 * 1024 * 1024;
}

// Answers every request with 200 and a 256 MiB body of unknown length, counting what it managed to
// send. Its own send buffer is small, so what it counts is what the client let in.
class EndlessBodyServer {
public:
    EndlessBodyServer() {
        // Port 0 lets the system pick a free port, which address() then reports.
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            QTcpSocket* socket = server_.nextPendingConnection();
            socket->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, 64 * 1024);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                socket->readAll();
                // With no Content-Length and "Connection: close", the body ends when the
                // connection does, so the client cannot refuse it by an announced size and has to
                // count while reading.
                socket->write(
                    "HTTP/1.1 200 OK\r\nContent-Type: application/x-subrip\r\nConnection: close\r\n\r\n");
                sendMore(socket);
            });
            QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [this, socket] {
                // QTcpSocket::write() queues without a limit. Waiting until the queue is empty
                // keeps at most one block in it, so sent does not run ahead of what the kernel
                // took.
                if (socket->bytesToWrite() == 0) sendMore(socket);
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, [this] { disconnected = true; });
        });
    }
    QUrl address() const { return QUrl(QString("http://127.0.0.1:%1").arg(server_.serverPort())); }

    // Counts body bytes only; the response header is not added.
    qint64 sent = 0;
    bool disconnected = false;

private:
    void sendMore(QTcpSocket* socket) {
        // Nothing more is queued once the client has hung up; a failed write() returns -1, which
        // would also make the count wrong.
        if (socket->state() != QAbstractSocket::ConnectedState) return;
        if (sent >= kEndlessBodyBytes)
            return socket->disconnectFromHost();  // a client that buffers all ends here
        // Blocks of 65,536 bytes: it would take 4096 of them to reach 256 MiB.
        sent += socket->write(QByteArray(64 * 1024, 'x'));
    }
    QTcpServer server_;
};

TEST(VoiceDownloadCap, AnEndlessBodyIsCutAsSoonAsItPassesTheCap) {
    EndlessBodyServer endless;
    VoiceServiceClient client({endless.address(), [] { return QString(kGoodToken); }, kWorkspace});
    // The id has to be well formed, or the client would refuse it before connecting.
    EXPECT_EQ(failureOf(client.downloadTranslatedSubtitles("0123abcd-0123-4567-89ab-0123456789ab")),
              "Sous-titres trop volumineux.");
    // The client can fail before the server has noticed the hang-up. Waiting for it makes sent
    // final before it is compared.
    ASSERT_TRUE(testing::waitUntil([&] { return endless.disconnected; }));
    // The client hung up a little past the 1 MiB cap: what it read ahead and what the kernel held
    // for it come on top, far from the whole body that a client gathering everything would take.
    EXPECT_LT(endless.sent, 2 * 1024 * 1024 + largestReceiveBuffer()) << endless.sent;
}

}  // namespace
}  // namespace kavro
