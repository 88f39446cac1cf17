/*
 * Tests the preference file and its store against a temporary folder made anew for each test.
 * Reading is checked by writing raw bytes and calling the reader directly. The store is checked
 * through its futures, for order, refusals, failed writes and destruction. Most expectations use
 * settings other than 1920x1080 at 30, because that default is also what a failed read returns.
 */
#include "media/export_settings/export_preferences.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include "document/format_error.h"
#include "platform/testing/qt_await.h"
#include "platform/testing/test_files.h"

namespace kavro {
namespace {

using testing::await;

class ExportPreferences : public ::testing::Test {
protected:
    // The "prefs" folder doesn't exist at first, so a save through the store has to create it.
    QString path() const { return folder_.filePath("prefs/export-preferences.json"); }
    // A failed ASSERT_TRUE returns from this helper only, and the calling test goes on.
    void writeFile(const QByteArray& bytes) {
        QDir().mkpath(folder_.filePath("prefs"));
        ASSERT_TRUE(testing::writeFileBytes(path(), bytes));
    }
    QByteArray readFile() const { return testing::readFileBytes(path()); }

    QTemporaryDir folder_;
};

TEST_F(ExportPreferences, DefaultWithoutAFile) { EXPECT_EQ(readExportPreferences(path()), ExportSettings{}); }

TEST_F(ExportPreferences, ReadsSizeAndRateButAlwaysFast) {
    // The "medium" preset is in the file to show that it doesn't clear `fast`.
    writeFile(R"({"width":3840,"height":2160,"fps":60,"preset":"medium","profile":"prenolite"})");
    EXPECT_EQ(readExportPreferences(path()), (ExportSettings{3840, 2160, 60, true}));
}

TEST_F(ExportPreferences, AnythingUnreadableGivesTheDefault) {
    // Covers empty and cut-off text, JSON that isn't an object, a string or null for a number, a
    // missing field, a fraction, a number beyond int, and whole numbers that validation refuses,
    // such as 1280x1080.
    const QByteArray cases[] = {
        "",
        "{\"width\":1280,",
        "[1280,720,25]",
        R"("width")",
        R"({"width":"1280","height":720,"fps":25})",
        R"({"width":1280,"height":720})",
        R"({"width":1280.5,"height":720,"fps":25})",
        R"({"width":1280,"height":720,"fps":29})",
        R"({"width":1280,"height":1080,"fps":25})",
        R"({"width":1e300,"height":720,"fps":25})",
        R"({"width":null,"height":720,"fps":25})",
        "\xff\xfe{}",
    };
    for (const QByteArray& bytes : cases) {
        writeFile(bytes);
        EXPECT_EQ(readExportPreferences(path()), ExportSettings{}) << bytes.toStdString();
    }
}

TEST_F(ExportPreferences, FilesOverFourKilobytesAreNotRead) {
    const QByteArray settings = R"({"width":1280,"height":720,"fps":25})";
    // Trailing spaces are valid JSON whitespace, so the two files differ in length alone: 4096
    // bytes are accepted, 4097 are not.
    writeFile(settings + QByteArray(4096 - settings.size(), ' '));
    EXPECT_EQ(readExportPreferences(path()), (ExportSettings{1280, 720, 25, true}));
    writeFile(settings + QByteArray(4097 - settings.size(), ' '));
    EXPECT_EQ(readExportPreferences(path()), ExportSettings{});
}

TEST_F(ExportPreferences, SavedSettingsLoadBack) {
    ExportPreferencesStore store(path());
    await(store.save({1280, 720, 24, false}));
    // Saved with `fast` false, loaded with true: the preset reaches the file but isn't read back.
    EXPECT_EQ(await(store.load()), (ExportSettings{1280, 720, 24, true}));
    const QJsonObject saved = QJsonDocument::fromJson(readFile()).object();
    EXPECT_EQ(saved.value("preset").toString(), "medium");
    EXPECT_EQ(saved.value("audioRate").toInt(), 48000);
    // A single entry shows that no temporary file stays behind after the rename.
    EXPECT_EQ(QDir(folder_.filePath("prefs")).entryList(QDir::Files), QStringList{"export-preferences.json"});
}

TEST_F(ExportPreferences, SavesRunOneAfterAnotherInOrder) {
    ExportPreferencesStore store(path());
    const ExportSettings sequence[] = {
        {1280, 720, 24, true}, {3840, 2160, 60, false}, {1920, 1080, 25, true}};
    std::vector<QFuture<void>> saves;
    for (int i = 0; i < 60; ++i) saves.push_back(store.save(sequence[i % 3]));
    auto loaded = store.load();
    // The last save has i = 59, and 59 % 3 = 2 selects 1920x1080 at 25. Any other answer means the
    // load overtook a save or the saves were reordered.
    EXPECT_EQ(await(loaded), (ExportSettings{1920, 1080, 25, true}));
    // The load was queued last on one thread, so once it has answered, every save must be done.
    for (auto& save : saves) EXPECT_TRUE(save.isFinished());
    EXPECT_EQ(QDir(folder_.filePath("prefs")).entryList(QDir::Files), QStringList{"export-preferences.json"});
}

TEST_F(ExportPreferences, InvalidSettingsAreRefusedAndTheFileKept) {
    ExportPreferencesStore store(path());
    await(store.save({1280, 720, 25, true}));
    const QByteArray before = readFile();
    try {
        // save() itself doesn't throw here; the refusal surfaces when the future is awaited.
        await(store.save({1280, 720, 29, true}));
        FAIL() << "saved 29 fps";
    } catch (const FormatError& error) {
        EXPECT_STREQ(error.what(), "Réglages d’export invalides.");
    }
    EXPECT_EQ(readFile(), before);
}

TEST_F(ExportPreferences, AFailedWriteDoesNotStopTheNextRequests) {
    // A plain file stands where the store needs a folder, so creating the folder fails, whatever
    // rights the test runs with.
    QFile blocker(folder_.filePath("not-a-folder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ExportPreferencesStore store(folder_.filePath("not-a-folder/export-preferences.json"));
    auto failing = store.save({1280, 720, 25, true});
    auto after = store.load();
    EXPECT_THROW(await(failing), std::runtime_error);
    // The load still runs after the failed save, finds no file to open and gives the default.
    EXPECT_EQ(await(after), ExportSettings{});
}

TEST_F(ExportPreferences, DestroyingTheStoreFinishesQueuedWrites) {
    {
        // Nothing waits for the futures. The store's destructor at the closing brace must finish
        // the queue before the file is read below.
        ExportPreferencesStore store(path());
        for (int i = 0; i < 10; ++i) store.save({1280, 720, 50, true});
    }
    EXPECT_EQ(readExportPreferences(path()), (ExportSettings{1280, 720, 50, true}));
}

}  // namespace
}  // namespace kavro
