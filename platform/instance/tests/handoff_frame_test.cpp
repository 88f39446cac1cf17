/*
 * Pins down the texts and bytes that two starts of the program must agree on: the object names,
 * the accepted command lines, and the layout of the handoff header and payload. No socket or file
 * is involved; the functions are called directly with values at and just past their limits. A
 * change that breaks an expectation here also changes what another process of the same build has
 * to understand.
 */
#include "platform/instance/handoff_frame.h"

#include <gtest/gtest.h>

#include "platform/instance/handoff_arguments.h"
#include "platform/instance/instance_names.h"

namespace kavro {
namespace {

// 36 characters long; the tests cut it to 35 to get a request identifier of the wrong length.
const QByteArray kId = "0f8fad5b-d9cb-469f-a165-70867728950e";

TEST(InstanceNames, KeyCarriesUserAndBuild) {
    // The version carries its own "+12", so the build number shows twice: "0.9.1+12", then ".12".
    EXPECT_EQ(instanceKey(1000), "1000.build.0.9.1+12.12");
    EXPECT_EQ(instanceObjectName(instanceKey(1000)), "Molvane.Kavro.Import.v1.1000.build.0.9.1+12.12");
    // Another build or another user gets other objects, so they run side by side.
    EXPECT_NE(instanceKey(1000, "0.9.2+13", 13), instanceKey(1000));
    EXPECT_NE(instanceKey(1001), instanceKey(1000));
    const InstancePaths paths = instancePaths("/run/user/1000", instanceKey(1000));
    EXPECT_EQ(paths.lockFile, "/run/user/1000/Molvane.Kavro.Import.v1.1000.build.0.9.1+12.12.lock");
    EXPECT_EQ(paths.socket, "/run/user/1000/Molvane.Kavro.Import.v1.1000.build.0.9.1+12.12.socket");
}

TEST(HandoffArguments, AcceptsOnlyTheThreeShapes) {
    struct Case {
        QByteArrayList arguments;
        std::optional<HandoffRequest> expected;
    };
    // No arguments and an empty media path both give the empty request. The refused cases each
    // break one thing: a missing value, one argument too many, a wrong option name in either
    // place, or an identifier of 35 characters.
    const std::vector<Case> cases = {
        {{}, HandoffRequest{}},
        {{"--import-media", "/v/a.mp4"}, HandoffRequest{"/v/a.mp4", {}}},
        {{"--import-media", ""}, HandoffRequest{}},
        {{"--import-media", "/v/a.mp4", "--import-request", kId}, HandoffRequest{"/v/a.mp4", kId}},
        {{"--import-media"}, std::nullopt},
        {{"--import-media", "/v/a.mp4", "--import-request"}, std::nullopt},
        {{"--import-media", "/v/a.mp4", "--import-request", kId, "x"}, std::nullopt},
        {{"--open", "/v/a.mp4"}, std::nullopt},
        {{"--import-media", "/v/a.mp4", "--request", kId}, std::nullopt},
        {{"--import-media", "/v/a.mp4", "--import-request", kId.left(35)}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(handoffRequestFromArguments(c.arguments), c.expected) << c.arguments.join(' ').constData();
}

TEST(HandoffFrame, PayloadRoundTrip) {
    const HandoffRequest request{"/home/u/vidéo.mp4", kId};
    const QByteArray payload = handoffPayload(request);
    // Two fields, each closed by a NUL. The accented letter takes two bytes in UTF-8, so lengths
    // count bytes and not characters.
    EXPECT_EQ(payload, QByteArray("/home/u/vidéo.mp4") + '\0' + kId + '\0');
    EXPECT_EQ(parseHandoffPayload(payload), request);
    // With both fields empty the two NULs remain, which is why 2 is the smallest valid payload
    // length.
    EXPECT_EQ(handoffPayload({}), QByteArray(2, '\0'));
    EXPECT_EQ(parseHandoffPayload(QByteArray(2, '\0')), HandoffRequest{});
}

TEST(HandoffFrame, RefusesMalformedPayloads) {
    const QByteArray path = "/v/a.mp4";
    // The last entry has 17 + 1 + 18 = 36 bytes after the path's NUL, the right length for an
    // identifier, so a check of length alone would accept it.
    const std::vector<QByteArray> refused = {
        QByteArray(),
        QByteArray(1, '\0'),
        path + '\0' + kId,                                        // last byte is not NUL
        path + '\0',                                              // no NUL before the last byte
        path + '\0' + kId.left(35) + '\0',                        // request neither empty nor 36 bytes
        path + '\0' + kId.left(17) + '\0' + kId.left(18) + '\0',  // NUL inside the request
    };
    for (const QByteArray& payload : refused)
        EXPECT_FALSE(parseHandoffPayload(payload)) << payload.toHex().constData();
}

TEST(HandoffFrame, HeaderLengthIsCheckedBeforeReading) {
    // Builds a whole frame and keeps only its header, so the announced length is judged with no
    // payload present.
    const auto header = [](std::uint32_t tag, int length) {
        return handoffFrame(QByteArray(length, 'x'), tag).left(kHandoffHeaderBytes);
    };
    // 2 and 131072 are the two ends of the accepted range; 131073 and 1 lie just outside it.
    EXPECT_EQ(handoffPayloadLength(header(kHandoffTag, 2)), 2);
    EXPECT_EQ(handoffPayloadLength(header(kHandoffTag, 131072)), 131072);
    EXPECT_FALSE(handoffPayloadLength(header(kHandoffTag, 131073)));
    EXPECT_FALSE(handoffPayloadLength(header(kHandoffTag, 1)));
    EXPECT_FALSE(handoffPayloadLength(header(0x4B415632, 10)));
    EXPECT_FALSE(handoffPayloadLength(QByteArray(4, '\0')));
}

}  // namespace
}  // namespace kavro
