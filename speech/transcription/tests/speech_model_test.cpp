/*
 * Tests how a speech model is made ready: copied from its asset into the install folder after a
 * digest check, or used in place when a package folder is configured. The fixture writes a small
 * fake model and a location that matches it; each test then damages or removes one piece and calls
 * the prepare functions again. Refusals meant for the user arrive as FormatError, while a folder
 * that cannot be made is a different runtime error.
 */
#include "speech/transcription/speech_model.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>

#include "document/format_error.h"
#include "platform/testing/test_files.h"

namespace kavro {
namespace {

using testing::sha256Hex;

class SpeechModel : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        EXPECT_TRUE(testing::writeFileBytes(asset(), modelBytes));
        // The install folder does not exist yet, nor does its parent, so installing has to create
        // both levels.
        location = {asset(), folder.filePath("support/ai"), sha256Hex(modelBytes)};
    }
    QString asset() const { return folder.filePath("ggml-tiny.bin"); }

    // Turns the outcome into text that can be compared. Only FormatError is caught; any other
    // exception leaves the function and fails the test.
    std::string refusalOf() {
        try {
            prepareWhisperModel(location);
        } catch (const FormatError& error) {
            return error.what();
        }
        return "accepted";
    }

    QTemporaryDir folder;
    const QByteArray modelBytes = QByteArray("lmgg") + QByteArray(5000, '\x7f');
    SpeechModelLocation location;
};

TEST_F(SpeechModel, InstallsTheAssetUnderItsDigest) {
    const QString installed = prepareWhisperModel(location);
    EXPECT_EQ(installed, folder.filePath("support/ai/whisper-tiny-") + location.expectedDigest + ".bin");
    EXPECT_EQ(testing::readFileBytes(installed), modelBytes);
    // The model is the only file there, so no temporary file of the installation remains.
    EXPECT_EQ(testing::filesIn(location.installFolder), QStringList{QFileInfo(installed).fileName()});
}

TEST_F(SpeechModel, KeepsAnInstalledCopyThatMatches) {
    const QString installed = prepareWhisperModel(location);
    // A time far in the past: if the copy were written again, its modification time would jump to
    // the present.
    const QDateTime past = QDateTime::fromSecsSinceEpoch(946'684'800);
    {
        QFile file(installed);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(past, QFileDevice::FileModificationTime));
    }
    QFile::remove(asset());  // not even read when the installed copy is right
    EXPECT_EQ(prepareWhisperModel(location), installed);
    EXPECT_EQ(QFileInfo(installed).lastModified(), past);
}

TEST_F(SpeechModel, RewritesATamperedCopy) {
    const QString installed = prepareWhisperModel(location);
    // The copies are too short, empty, and one byte too long. The last begins with the right
    // bytes, so comparing just the beginning would not catch it.
    for (const QByteArray& tampered : {QByteArray("x"), QByteArray(), modelBytes + "!"}) {
        EXPECT_TRUE(testing::writeFileBytes(installed, tampered));
        EXPECT_EQ(prepareWhisperModel(location), installed);
        EXPECT_EQ(testing::readFileBytes(installed), modelBytes);
    }
    EXPECT_EQ(testing::filesIn(location.installFolder).size(), 1);
}

TEST_F(SpeechModel, ACorruptAssetIsRefusedAndNothingIsWritten) {
    // Keeps 100 of the 5004 bytes, so the digest no longer matches.
    EXPECT_TRUE(testing::writeFileBytes(asset(), modelBytes.left(100)));
    EXPECT_EQ(refusalOf(), "Modèle local non conforme. Réinstallez Kavro.");
    EXPECT_TRUE(testing::filesIn(location.installFolder).isEmpty());
}

TEST_F(SpeechModel, AMissingAssetIsRefusedTheSameWay) {
    QFile::remove(asset());
    EXPECT_EQ(refusalOf(), "Modèle local non conforme. Réinstallez Kavro.");
}

TEST_F(SpeechModel, ATamperedCopyWithACorruptAssetStaysUnused) {
    // Installed properly first, so that the refusal below concerns an existing copy that has gone
    // bad with no good asset to replace it.
    const QString installed = prepareWhisperModel(location);
    EXPECT_TRUE(testing::writeFileBytes(installed, "tampered"));
    EXPECT_TRUE(testing::writeFileBytes(asset(), "corrupt"));
    EXPECT_EQ(refusalOf(), "Modèle local non conforme. Réinstallez Kavro.");
}

TEST_F(SpeechModel, AnInstallFolderThatCannotBeMadeIsAFault) {
    // A plain file named "support" makes it impossible to create "support/ai" below it.
    EXPECT_TRUE(testing::writeFileBytes(folder.filePath("support"), "a file where the folder should be"));
    EXPECT_THROW(prepareWhisperModel(location), std::runtime_error);
    // EXPECT_THROW also accepts types derived from runtime_error, so a second call is needed to
    // rule out FormatError. Its handler must come first for the same reason.
    try {
        prepareWhisperModel(location);
    } catch (const FormatError&) {
        FAIL() << "reported as a refusal";
    } catch (const std::runtime_error&) {
    }
}

// A build whose engine reads an installed model package hands the engine that folder, and nothing
// is installed; without the package the job is refused before it starts.
TEST_F(SpeechModel, APackageFolderIsUsedAsItIsWhenItExists) {
    location.packageFolder = folder.filePath("model/en-us");
    EXPECT_THROW(prepareSpeechModel(location), FormatError);
    try {
        prepareSpeechModel(location);
    } catch (const FormatError& error) {
        EXPECT_STREQ(error.what(), "Modèle local non conforme. Réinstallez Kavro.");
    }
    ASSERT_TRUE(QDir().mkpath(location.packageFolder));
    EXPECT_EQ(prepareSpeechModel(location), location.packageFolder);
    // The asset and digest are still set in the location, yet the package folder takes precedence
    // and the install folder is not even created.
    EXPECT_FALSE(QFileInfo::exists(location.installFolder));
}

TEST_F(SpeechModel, WithoutAPackageFolderTheShippedModelIsInstalled) {
    // SetUp leaves packageFolder empty, which selects the installed copy.
    EXPECT_EQ(prepareSpeechModel(location), installedModelPath(location));
    EXPECT_EQ(testing::readFileBytes(installedModelPath(location)), modelBytes);
}

}  // namespace
}  // namespace kavro
