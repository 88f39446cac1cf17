/*
 * Checks how an HTTP status and body become either a JSON object or an error text the user can
 * read. The bodies go straight to decodeVoiceResponse(), so no request is made. The length limit
 * on service texts is tested through that function and also directly on cutServiceError().
 */
#include <gtest/gtest.h>

#include "document/format_error.h"
#include "speech/voice/voice_service_client.h"

namespace kavro {
namespace {

std::string failureOf(int status, const QByteArray& body) {
    try {
        decodeVoiceResponse(status, body);
    } catch (const FormatError& error) {
        return error.what();
    }
    return "(decoded)";
}

TEST(VoiceResponse, ErrorsBecomeTheServiceTextOrAFixedMessage) {
    struct Case {
        int status;
        QByteArray body;
        std::string message;
    };
    // A body that is not a JSON object gives the "indisponible" text, even with status 200 or 201.
    // An object with an error status gives its own "error" if that is a string; the number 42 or a
    // missing "error" gives the "refusé" text.
    const std::vector<Case> cases{
        {403, R"({"error": "Quota Tembrin atteint."})", "Quota Tembrin atteint."},
        {500, "<html>oops</html>", "Réponse Tembrin indisponible."},
        {200, "[1, 2]", "Réponse Tembrin indisponible."},
        {201, "", "Réponse Tembrin indisponible."},
        {400, R"({"error": 42})", "Accès ou traitement Tembrin refusé."},
        {400, R"({"detail": "x"})", "Accès ou traitement Tembrin refusé."},
        {200, "{\"a\": 1, \"a\": 2}",
         "Réponse Tembrin indisponible."},  // duplicate keys are not JSON we accept
    };
    for (const auto& c : cases) EXPECT_EQ(failureOf(c.status, c.body), c.message) << c.body.toStdString();
}

TEST(VoiceResponse, AnyTwoHundredStatusYieldsTheObject) {
    for (int status : {200, 201, 202, 299}) {
        EXPECT_EQ(decodeVoiceResponse(status, R"({"id": "x", "extra": true})")["id"], "x") << status;
    }
}

TEST(VoiceResponse, LongErrorTextsAreCutTo350Characters) {
    // One character over the limit, in plain ASCII, so the byte count from size() equals the
    // number of characters.
    const std::string accented(351, 'e');
    const std::string body = R"({"error": ")" + accented + R"("})";
    EXPECT_EQ(failureOf(403, QByteArray::fromStdString(body)).size(), 350u);

    // Characters, not bytes: 351 "é" keep 350 of them.
    std::string french;
    for (int i = 0; i < 351; ++i) french += "é";
    // Each "é" takes two bytes in UTF-8 but one QChar, so the length is measured on the QString;
    // the std::string would report 700.
    EXPECT_EQ(QString::fromStdString(cutServiceError(french)).size(), 350);
    EXPECT_EQ(cutServiceError("court"), "court");
}

}  // namespace
}  // namespace kavro
