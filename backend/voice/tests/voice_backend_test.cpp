/*
 * Drives VoiceBackend through handle, without a network, from upload to result audio. An import is
 * uploaded, told by a process request which operation to run, and then polled; the polls, not
 * time, move the job on, as the script lays down. The fixture's access function stands in for real
 * accounts and decides by token and workspace. Most helpers return a single field of the JSON
 * reply, so a test reads as a sequence of states.
 */
#include "backend/voice/voice_backend.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

#include "backend/voice/voice_media.h"

namespace kavro::backend {
namespace {

class VoiceBackendTest : public ::testing::Test {
protected:
    // The defaults make a JSON request from Ana in ws, so a test names only what differs. Both
    // headers are always sent, even when empty; a request without one has to call voice.handle
    // itself.
    VoiceReply send(const QString& method, const QString& path, const QByteArray& body = {},
                    const QByteArray& contentType = "application/json", const QString& query = {},
                    const QByteArray& token = "good", const QByteArray& workspace = "ws") {
        return voice.handle({method,
                             path,
                             query,
                             {{"Authorization", "Bearer " + token},
                              {"X-Workspace-Id", workspace},
                              {"Content-Type", contentType}},
                             body});
    }
    // A body that is no JSON object gives an empty object, so a field read from it is an empty
    // string and the comparison in the test fails without a crash.
    QJsonObject json(const VoiceReply& reply) { return QJsonDocument::fromJson(reply.body).object(); }
    // Consent travels in the query because the request body is the audio itself.
    QString upload(qint64 ms = 2000) {
        return json(send("POST", "/v1/media/imports", toneWav(ms), "application/octet-stream",
                         "consent=true"))["id"]
            .toString();
    }
    QString process(const QString& id, const QJsonObject& body) {
        return json(send("POST", "/v1/media/imports/" + id + "/process",
                         QJsonDocument(body).toJson()))["status"]
            .toString();
    }
    // Not a mere look: once the import is processing, each call counts as one poll of the script
    // and can change the state.
    QString poll(const QString& id) {
        return json(send("GET", "/v1/media/imports/" + id))["status"].toString();
    }

    // "good" is Ana, a member of ws and ws-2; "bruno" is Bruno, a member of ws.
    VoiceBackend voice{[](const QString& token, const QString& workspace) {
        // An unknown token gives badToken, while a known one in a foreign workspace gives
        // notMember; the backend answers these with 401 and 403.
        if (token == "bruno")
            return VoiceCaller{workspace == "ws" ? VoiceAccess::allowed : VoiceAccess::notMember, "bruno"};
        if (token != "good") return VoiceCaller{VoiceAccess::badToken, {}};
        return VoiceCaller{
            workspace == "ws" || workspace == "ws-2" ? VoiceAccess::allowed : VoiceAccess::notMember, "ana"};
    }};
    const QJsonObject transcribe{{"operation", "transcribe"}, {"consent", true}, {"format", "wav"}};
};

TEST_F(VoiceBackendTest, AccessNeedsAValidTokenOfAMember) {
    EXPECT_EQ(send("GET", "/v1/media/capabilities", {}, {}, {}, "bad").status, 401);
    EXPECT_EQ(send("GET", "/v1/media/capabilities", {}, {}, {}, "").status, 401);
    // Built by hand because it has no X-Workspace-Id header: the token is good, but no workspace
    // makes Ana a member.
    EXPECT_EQ(
        voice.handle({"GET", "/v1/media/capabilities", {}, {{"Authorization", "Bearer good"}}, {}}).status,
        403);
    EXPECT_EQ(send("GET", "/v1/media/capabilities").status, 200);
    EXPECT_TRUE(voice.requests().empty());  // recording is off unless a test asks for it
}

// Each refused upload lacks one thing and has its own status: 400 without consent, 415 for a type
// that is not raw bytes, 413 for an empty body.
TEST_F(VoiceBackendTest, UploadsNeedConsentRawAudioAndASize) {
    EXPECT_EQ(send("POST", "/v1/media/imports", toneWav(10), "application/octet-stream").status, 400);
    EXPECT_EQ(send("POST", "/v1/media/imports", toneWav(10), "application/json", "consent=true").status, 415);
    EXPECT_EQ(send("POST", "/v1/media/imports", {}, "application/octet-stream", "consent=true").status, 413);
    EXPECT_EQ(json(send("POST", "/v1/media/imports", toneWav(10), "application/octet-stream",
                        "consent=true"))["status"],
              "queued");
}

TEST_F(VoiceBackendTest, ScriptedJobsEndAsToldAfterTheirPolls) {
    struct Case {
        VoiceScript::Ending ending;
        QString final;
    };
    for (const auto& c : std::vector<Case>{{VoiceScript::Ending::finish, "transcribed"},
                                           {VoiceScript::Ending::error, "error"},
                                           {VoiceScript::Ending::cancelled, "cancelled"}}) {
        VoiceScript script;
        // Polls are counted from the process request: the first still says queued, the second and
        // third running, and the fourth gives the ending.
        script.pollsUntilRunning = 2;
        script.pollsUntilDone = 4;
        script.ending = c.ending;
        voice.setScript(script);
        const QString id = upload();
        EXPECT_EQ(poll(id), "queued");  // not processed yet: polls change nothing
        EXPECT_EQ(process(id, transcribe), "queued");
        // A braced list evaluates its elements from left to right, so the polls happen in the
        // order written. The fifth shows that an ended job stays as it is.
        EXPECT_EQ((std::vector<QString>{poll(id), poll(id), poll(id), poll(id), poll(id)}),
                  (std::vector<QString>{"queued", "running", "running", c.final, c.final}));
    }
}

TEST_F(VoiceBackendTest, ADubNeedsTheReviewedRevision) {
    const QString id = upload();
    const QJsonObject dub{{"operation", "dub"},
                          {"consent", true},
                          {"format", "wav"},
                          {"voice_id", "dub-en-1"},
                          {"translation_revision", "rev-1"}};
    // Nothing is translated yet, so there is no rev-1 that the dub could refer to.
    EXPECT_EQ(send("POST", "/v1/media/imports/" + id + "/process", QJsonDocument(dub).toJson()).status, 409);
    process(id,
            {{"operation", "translate"}, {"consent", true}, {"format", "wav"}, {"target_language", "en"}});
    // Two polls are enough to end a job when no script is set.
    poll(id);
    poll(id);
    const QJsonObject translation =
        json(send("GET", "/v1/media/imports/" + id))["result"].toObject()["translation"].toObject();
    EXPECT_EQ(translation["revision"], "rev-1");
    // Even a save with unchanged units counts as the review and gives the translation a new
    // revision. That is why the same save sent again, still naming rev-1, gets 409.
    QJsonObject save{{"revision", "rev-1"}, {"units", translation["units"]}};
    const QJsonObject saved =
        json(send("PUT", "/v1/media/imports/" + id + "/translation", QJsonDocument(save).toJson()));
    EXPECT_EQ(saved["reviewed"], true);
    EXPECT_EQ(send("PUT", "/v1/media/imports/" + id + "/translation", QJsonDocument(save).toJson()).status,
              409);
    // The same dub as at the start, now refused because rev-1 has been replaced; only the revision
    // returned by the save is accepted.
    EXPECT_EQ(send("POST", "/v1/media/imports/" + id + "/process", QJsonDocument(dub).toJson()).status, 409);
    QJsonObject current = dub;
    current["translation_revision"] = saved["revision"];
    EXPECT_EQ(process(id, current), "queued");
}

TEST_F(VoiceBackendTest, TheResultAudioHasTheUploadedLength) {
    const QString id = upload(1500);
    // The content exists only once a job has finished; before that the answer is 409, not an empty
    // file.
    EXPECT_EQ(send("GET", "/v1/media/imports/" + id + "/content").status, 409);
    process(id, {{"operation", "convert"}, {"consent", true}, {"format", "wav"}, {"voice_id", "conv-1"}});
    poll(id);
    poll(id);
    const VoiceReply content = send("GET", "/v1/media/imports/" + id + "/content");
    EXPECT_EQ(content.contentType, "audio/wav");
    EXPECT_EQ(wavDurationMs(content.body), 1500);
}

// Another member, or the owner in another workspace, meets an import as if it did not exist.
TEST_F(VoiceBackendTest, OnlyTheOwnerInItsWorkspaceReachesAnImport) {
    const QString id = upload();
    const QString path = "/v1/media/imports/" + id;
    struct Case {
        const char* name;
        QString method;
        QString path;
        QByteArray body;
    };
    // The bodies and the query suit the routes, so that the 404 comes from the ownership check and
    // not from a malformed request.
    const Case routes[] = {
        {"poll", "GET", path, {}},
        {"process", "POST", path + "/process", QJsonDocument(transcribe).toJson()},
        {"cancel", "POST", path + "/cancel", "{}"},
        {"content", "GET", path + "/content", {}},
        {"subtitles", "GET", path + "/subtitles", {}},
        {"translation", "PUT", path + "/translation", "{}"},
    };
    for (const Case& c : routes) {
        // Bruno is a member of ws and Ana of ws-2, so both pass the access check. The answer is
        // 404 and not 403, which would reveal that the import exists.
        EXPECT_EQ(send(c.method, c.path, c.body, "application/json", "format=srt", "bruno").status, 404)
            << c.name;
        EXPECT_EQ(send(c.method, c.path, c.body, "application/json", "format=srt", "good", "ws-2").status,
                  404)
            << c.name;
    }
    EXPECT_EQ(voice.importState(id)["status"], "queued");  // nobody else's cancel or process went through
    EXPECT_EQ(poll(id), "queued");
}

// A 40 KB upload whose header claims one byte per second once asked for gigabytes of result audio.
TEST_F(VoiceBackendTest, AHeaderClaimingALowByteRateGetsABoundedResult) {
    QByteArray wav = toneWav(625);
    // Bytes 28 to 31 of a WAV header hold the byte rate, lowest byte first, so this says 1. The
    // explicit length 4 is needed because the literal contains zero bytes. About 40'000 bytes of
    // sound at that rate claim to last some 40'000 seconds, over eleven hours.
    wav.replace(28, 4, QByteArray("\x01\x00\x00\x00", 4));  // the byte rate
    const QString id =
        json(send("POST", "/v1/media/imports", wav, "application/octet-stream", "consent=true"))["id"]
            .toString();
    process(id, {{"operation", "convert"}, {"consent", true}, {"format", "wav"}, {"voice_id", "conv-1"}});
    poll(id);
    poll(id);
    const VoiceReply content = send("GET", "/v1/media/imports/" + id + "/content");
    // The status is checked as well, since the short body of an error reply would also pass the
    // size check.
    EXPECT_EQ(content.status, 200);
    EXPECT_LE(content.body.size(), kMaxVoiceUploadBytes);
}

}  // namespace
}  // namespace kavro::backend
