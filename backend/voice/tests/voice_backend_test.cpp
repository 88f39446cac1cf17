#include "backend/voice/voice_backend.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

#include "backend/voice/voice_media.h"

namespace kavro::backend {
namespace {

class VoiceBackendTest : public ::testing::Test {
protected:
    VoiceReply send(const QString& method, const QString& path, const QByteArray& body = {},
                    const QByteArray& contentType = "application/json", const QString& query = {},
                    const QByteArray& token = "good") {
        return voice.handle(
            {method,
             path,
             query,
             {{"Authorization", "Bearer " + token}, {"X-Workspace-Id", "ws"}, {"Content-Type", contentType}},
             body});
    }
    QJsonObject json(const VoiceReply& reply) { return QJsonDocument::fromJson(reply.body).object(); }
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
    QString poll(const QString& id) {
        return json(send("GET", "/v1/media/imports/" + id))["status"].toString();
    }

    VoiceBackend voice{[](const QString& token, const QString& workspace) {
        if (token != "good") return VoiceAccess::badToken;
        return workspace == "ws" ? VoiceAccess::allowed : VoiceAccess::notMember;
    }};
    const QJsonObject transcribe{{"operation", "transcribe"}, {"consent", true}, {"format", "wav"}};
};

TEST_F(VoiceBackendTest, AccessNeedsAValidTokenOfAMember) {
    EXPECT_EQ(send("GET", "/v1/media/capabilities", {}, {}, {}, "bad").status, 401);
    EXPECT_EQ(send("GET", "/v1/media/capabilities", {}, {}, {}, "").status, 401);
    EXPECT_EQ(
        voice.handle({"GET", "/v1/media/capabilities", {}, {{"Authorization", "Bearer good"}}, {}}).status,
        403);
    EXPECT_EQ(send("GET", "/v1/media/capabilities").status, 200);
    EXPECT_TRUE(voice.requests().empty());  // recording is off unless a test asks for it
}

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
        script.pollsUntilRunning = 2;
        script.pollsUntilDone = 4;
        script.ending = c.ending;
        voice.setScript(script);
        const QString id = upload();
        EXPECT_EQ(poll(id), "queued");  // not processed yet: polls change nothing
        EXPECT_EQ(process(id, transcribe), "queued");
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
    EXPECT_EQ(send("POST", "/v1/media/imports/" + id + "/process", QJsonDocument(dub).toJson()).status, 409);
    process(id,
            {{"operation", "translate"}, {"consent", true}, {"format", "wav"}, {"target_language", "en"}});
    poll(id);
    poll(id);
    const QJsonObject translation =
        json(send("GET", "/v1/media/imports/" + id))["result"].toObject()["translation"].toObject();
    EXPECT_EQ(translation["revision"], "rev-1");
    QJsonObject save{{"revision", "rev-1"}, {"units", translation["units"]}};
    const QJsonObject saved =
        json(send("PUT", "/v1/media/imports/" + id + "/translation", QJsonDocument(save).toJson()));
    EXPECT_EQ(saved["reviewed"], true);
    EXPECT_EQ(send("PUT", "/v1/media/imports/" + id + "/translation", QJsonDocument(save).toJson()).status,
              409);
    EXPECT_EQ(send("POST", "/v1/media/imports/" + id + "/process", QJsonDocument(dub).toJson()).status, 409);
    QJsonObject current = dub;
    current["translation_revision"] = saved["revision"];
    EXPECT_EQ(process(id, current), "queued");
}

TEST_F(VoiceBackendTest, TheResultAudioHasTheUploadedLength) {
    const QString id = upload(1500);
    EXPECT_EQ(send("GET", "/v1/media/imports/" + id + "/content").status, 409);
    process(id, {{"operation", "convert"}, {"consent", true}, {"format", "wav"}, {"voice_id", "conv-1"}});
    poll(id);
    poll(id);
    const VoiceReply content = send("GET", "/v1/media/imports/" + id + "/content");
    EXPECT_EQ(content.contentType, "audio/wav");
    EXPECT_EQ(wavDurationMs(content.body), 1500);
}

}  // namespace
}  // namespace kavro::backend
