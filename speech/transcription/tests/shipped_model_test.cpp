/*
 * Checks the model asset that ships with the application against the digest compiled into the
 * code, then installs it through the default location and compares the bytes. Both tests read the
 * real asset, so changing that file means changing the digest too.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "assets/ai/speech_model_digest.h"
#include "platform/testing/test_files.h"
#include "speech/transcription/speech_model.h"

namespace kavro {
namespace {

TEST(ShippedSpeechModel, TheExpectedDigestIsTheShippedAssets) {
    const SpeechModelLocation location = defaultSpeechModelLocation();
    EXPECT_TRUE(location.assetPath.endsWith("/assets/ai/ggml-tiny.bin"));
    const QByteArray asset = testing::readFileBytes(location.assetPath);
    ASSERT_FALSE(asset.isEmpty()) << location.assetPath.toStdString();
    EXPECT_EQ(testing::sha256Hex(asset), QByteArray(kExpectedSpeechModelDigest));
    // A SHA-256 digest has 32 bytes, thus 64 hexadecimal digits.
    EXPECT_EQ(QByteArray(kExpectedSpeechModelDigest).size(), 64);
}

TEST(ShippedSpeechModel, InstallsIntoTheApplicationSupportFolder) {
    QTemporaryDir home;
    // Must be set before the location is asked for, as the install folder is derived from it. It
    // also keeps the test out of the user's own data folder.
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    const SpeechModelLocation location = defaultSpeechModelLocation();
    EXPECT_TRUE(location.installFolder.startsWith(home.path()));
    EXPECT_TRUE(location.installFolder.endsWith("/ai"));
    const QString installed = prepareWhisperModel(location);
    EXPECT_EQ(testing::readFileBytes(installed), testing::readFileBytes(location.assetPath));
    qunsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace kavro
