/*
 * Checks saving against a real temporary folder and a real engine, with a lambda in place of the
 * dialog. Besides the result, the tests compare the folder's whole listing, so a leftover working
 * folder or a stray file fails them.
 */
#include "media/composition_capture/save_chosen_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "media/engine/engine_library.h"
#include "media/testing/refusal.h"
#include "platform/testing/qt_await.h"
#include "platform/testing/test_files.h"

namespace kavro {
namespace {

using kavro::testing::refusalOf;

class SaveChosenFileTest : public ::testing::Test {
protected:
    void SetUp() override { kavro::testing::ensureTestApplication<QCoreApplication>(); }

    QString inFolder(const QString& name) const { return QDir(folder_.path()).absoluteFilePath(name); }
    // Also records the name and extension it was given, so a test can check what the user would be
    // asked. It holds a pointer to the fixture and must not outlive it.
    SavePathChooser choosing(const QString& name) {
        return [this, name](const QString& suggested, const QString& extension) -> std::optional<QString> {
            asked_ = suggested + "|" + extension;
            return inFolder(name);
        };
    }
    // Hidden entries are listed because the working folder's name starts with a dot; without them
    // a leftover would go unseen on Unix.
    QStringList entries() const {
        return QDir(folder_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir folder_;
    EngineLibrary engine_;
    QString asked_;
};

TEST_F(SaveChosenFileTest, BytesLandAtTheChosenPathAndNothingElseStays) {
    EXPECT_TRUE(
        saveBytesToChosenFile("Kavro-composition.png", "png", "bytes", choosing("shot.png"), engine_));
    EXPECT_EQ(asked_, "Kavro-composition.png|png");
    EXPECT_EQ(kavro::testing::readFileBytes(inFolder("shot.png")), "bytes");
    EXPECT_EQ(entries(), QStringList{"shot.png"});
}

TEST_F(SaveChosenFileTest, CancelledDialogSavesNothing) {
    // An empty optional stands for a cancelled dialog; the function returns before it creates any
    // folder.
    const SavePathChooser cancel = [](const QString&, const QString&) { return std::optional<QString>(); };
    EXPECT_FALSE(saveBytesToChosenFile("a.srt", "srt", "x", cancel, engine_));
    EXPECT_EQ(entries(), QStringList{});
}

TEST_F(SaveChosenFileTest, ExistingFileIsNeverReplaced) {
    ASSERT_TRUE(kavro::testing::writeFileBytes(inFolder("taken.txt"), "old"));
    EXPECT_EQ(
        refusalOf([&] { saveBytesToChosenFile("a.txt", "txt", "new", choosing("taken.txt"), engine_); }),
        "Ce nom existe déjà. Choisissez un nouveau fichier.");
    // The old content must survive, and the listing shows that the refusal left no working folder.
    EXPECT_EQ(kavro::testing::readFileBytes(inFolder("taken.txt")), "old");
    EXPECT_EQ(entries(), QStringList{"taken.txt"});
}

TEST_F(SaveChosenFileTest, OnlyKnownExtensions) {
    // "PNG" shows that case matters, and the empty string that an extension is required. The name
    // "a" is free, so the refusal can come only from the extension.
    for (const char* extension : {"exe", "PNG", "", "sh"}) {
        EXPECT_EQ(refusalOf([&] { saveBytesToChosenFile("a", extension, "x", choosing("a"), engine_); }),
                  "Format invalide.")
            << extension;
    }
    EXPECT_EQ(entries(), QStringList{});
}

}  // namespace
}  // namespace kavro
