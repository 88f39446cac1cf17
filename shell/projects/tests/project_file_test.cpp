/*
 * Exercises the project file a user saves and opens by name, from the text on disk up to the
 * save-as procedure. A write fills a ".pending" file beside the chosen name and then links it into
 * place, so the name shows either nothing or a whole file, and a name already taken is refused. A
 * read checks the kind of file, its size, its header and its media paths, and reports a refusal as
 * a FormatError whose message the tests compare. The save-as tests add a session and a work queue
 * to show that the project is captured when asked for and written later, in order.
 */
#include "shell/projects/project_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTimer>

#include "document/format_error.h"
#include "document/tests/document_builders.h"
#include "document/timeline_json_writer.h"
#include "platform/testing/qt_await.h"
#include "platform/testing/test_files.h"
#include "shell/backend/testing/fifo_trap.h"
#include "workspace/session/project_session.h"

namespace kavro {
namespace {

using testing::await;
using testing::readFileBytes;
using testing::waitUntil;
using testing::writeFileBytes;

// Turns a read into text so that one comparison covers both outcomes. Only FormatError is caught:
// another exception type escapes and fails the test, which keeps unexpected errors from passing as
// refusals.
std::string refusalOf(const QString& path) {
    try {
        readProjectFile(path);
    } catch (const FormatError& error) {
        return error.what();
    }
    return "accepted";
}

// Assembles the text by hand so the header can hold values the writer would not produce. version
// and paths go in as raw JSON, which lets a case pass 1.0 or a list; name is not escaped, so it
// must not contain a quote or a backslash.
QByteArray fileWith(const std::string& name, const std::string& paths = "{}",
                    const std::string& format = "kavro-project", const std::string& version = "1") {
    const std::string text = "{\"format\":\"" + format + "\",\"version\":" + version + ",\"name\":\"" + name +
                             "\",\"timeline\":" + encodeTimelineJson(test::simpleParts().build()) +
                             ",\"paths\":" + paths + "}";
    return QByteArray::fromStdString(text);
}

class ProjectFileTest : public ::testing::Test {
protected:
    QString path(const QString& name) { return QDir(folder.path()).filePath(name); }

    QTemporaryDir folder;
};

TEST(ProjectFileNames, BaseNameAndExtension) {
    // Each forbidden character becomes one underscore, so nine of them give nine. Spaces are
    // trimmed at both ends only, and a name with nothing left falls back to "Montage".
    EXPECT_EQ(projectFileBaseName("a/b:c"), "a_b_c");
    EXPECT_EQ(projectFileBaseName("<>:\"/\\|?*"), "_________");
    EXPECT_EQ(projectFileBaseName("   "), "Montage");
    EXPECT_EQ(projectFileBaseName(" Mon film "), "Mon film");
    EXPECT_EQ(withProjectExtension("/tmp/projet"), "/tmp/projet.kavro");
    // The extension is recognised whatever its case and kept as typed; it counts only at the very
    // end, so "x.kavro.txt" gets a second one.
    EXPECT_EQ(withProjectExtension("/tmp/X.KAVRO"), "/tmp/X.KAVRO");
    EXPECT_EQ(withProjectExtension("/tmp/x.kavro.txt"), "/tmp/x.kavro.txt.kavro");
}

TEST_F(ProjectFileTest, WritesOnceAndReadsBack) {
    const TimelineDocument document = test::simpleParts().build();
    // Paths of media items the document does not hold are left out; the others follow the media order.
    const ProjectFileContent project{
        "Mon montage", document, {{"s1", "/m/s.wav"}, {"m1", "/m/a.mp4"}, {"zz", "/m/z"}}};
    // The paths go in as s1, m1, zz and come out as m1, s1: the byte comparison proves both the
    // new order and the loss of zz.
    writeProjectFile(project, path("film.kavro"));
    EXPECT_EQ(readFileBytes(path("film.kavro")).toStdString(),
              "{\"format\":\"kavro-project\",\"version\":1,\"name\":\"Mon montage\",\"timeline\":" +
                  encodeTimelineJson(document) + ",\"paths\":{\"m1\":\"/m/a.mp4\",\"s1\":\"/m/s.wav\"}}");
    EXPECT_FALSE(QFile::exists(path("film.kavro.pending")));

    const ProjectFileContent read = readProjectFile(path("film.kavro"));
    EXPECT_EQ(read.name, "Mon montage");
    EXPECT_EQ(read.document, document);
    EXPECT_EQ(read.paths, (MediaPaths{{"m1", "/m/a.mp4"}, {"s1", "/m/s.wav"}}));

    // Kept to show that the refused write leaves the existing file byte for byte as it was, not
    // merely present.
    const QByteArray before = readFileBytes(path("film.kavro"));
    try {
        writeProjectFile(ProjectFileContent{"Autre", document, {}}, path("film.kavro"));
        ADD_FAILURE() << "an existing file was replaced";
    } catch (const FormatError& error) {
        EXPECT_STREQ(error.what(), "Ce fichier existe déjà. Choisissez un nouveau nom.");
    }
    EXPECT_EQ(readFileBytes(path("film.kavro")), before);
}

TEST_F(ProjectFileTest, AKilledWriteLeavesNoTornFileUnderTheName) {
    // A kill before the link: only the ".pending" text, possibly torn, beside the chosen name.
    ASSERT_TRUE(writeFileBytes(path("film.kavro.pending"), fileWith("Montage").left(100)));
    EXPECT_FALSE(QFile::exists(path("film.kavro")));
    // A leftover ".pending" must be replaced, not taken for a file that already exists; otherwise
    // one crash would block later saves under this name.
    writeProjectFile(ProjectFileContent{"Montage", test::simpleParts().build(), {}}, path("film.kavro"));
    EXPECT_EQ(readProjectFile(path("film.kavro")).name, "Montage");
    EXPECT_FALSE(QFile::exists(path("film.kavro.pending")));

    // A kill after the link, before the clean-up: the named file is already whole.
    ASSERT_TRUE(writeFileBytes(path("other.kavro"), fileWith("Autre")));
    ASSERT_TRUE(writeFileBytes(path("other.kavro.pending"), fileWith("Autre")));
    // The leftover beside a finished file does not matter to a read, which goes by the chosen
    // name.
    EXPECT_EQ(readProjectFile(path("other.kavro")).name, "Autre");
}

// In a shared folder another user may plant a link where the save writes first: the save must
// neither write through it nor leave the link's target changed.
TEST_F(ProjectFileTest, ALinkPlantedAtThePendingNameIsNeverWrittenThrough) {
    ASSERT_TRUE(writeFileBytes(path("victim.txt"), "précieux"));
    ASSERT_TRUE(QFile::link(path("victim.txt"), path("film.kavro.pending")));
    writeProjectFile(ProjectFileContent{"Montage", test::simpleParts().build(), {}}, path("film.kavro"));
    // Opening the planted name for writing in the ordinary way would follow the link and overwrite
    // this file.
    EXPECT_EQ(readFileBytes(path("victim.txt")), "précieux");
    EXPECT_EQ(readProjectFile(path("film.kavro")).name, "Montage");
    // QFileInfo::exists follows links, and the target still exists, so false here means the link
    // itself is gone.
    EXPECT_FALSE(QFileInfo::exists(path("film.kavro.pending")));
}

TEST_F(ProjectFileTest, AFifoAtThePendingNameDoesNotBlockTheSave) {
    ASSERT_TRUE(testing::plantFifo(path("film.kavro.pending")));
    // Opening a FIFO for writing normally waits until something opens it for reading. Nobody does
    // here, so a save that opened the planted file as it stands would hang.
    EXPECT_TRUE(testing::endsWithoutAPeer(path("film.kavro.pending"), [&] {
        writeProjectFile(ProjectFileContent{"Montage", test::simpleParts().build(), {}}, path("film.kavro"));
    }));
    // Reading it back shows that a regular file was put under the name, not the FIFO renamed.
    EXPECT_EQ(refusalOf(path("film.kavro")), "accepted");
}

// What stands under the chosen name is refused with a message before anything is read from it.
TEST_F(ProjectFileTest, WhatIsNoRegularFileIsRefusedWithoutWaiting) {
    ASSERT_TRUE(QDir().mkpath(path("dossier.kavro")));
    // A FIFO opened for reading waits for a writer, so its kind has to be known before a blocking
    // open.
    ASSERT_TRUE(testing::plantFifo(path("fifo.kavro")));
    EXPECT_EQ(refusalOf(path("absent.kavro")), "Fichier projet introuvable.");
    EXPECT_EQ(refusalOf(path("dossier.kavro")), "Fichier projet Kavro invalide.");
    // Filled inside the lambda because the helper's own result only tells whether the call came to
    // an end.
    std::string fifoRefusal;
    EXPECT_TRUE(
        testing::endsWithoutAPeer(path("fifo.kavro"), [&] { fifoRefusal = refusalOf(path("fifo.kavro")); }));
    EXPECT_EQ(fifoRefusal, "Fichier projet Kavro invalide.");
}

TEST_F(ProjectFileTest, SizeLimit) {
    const QByteArray valid = fileWith("Montage");
    // Trailing spaces are legal JSON whitespace, so the padding changes the size and nothing else.
    // The limit is inclusive: exactly kMaxProjectFileBytes is accepted, one byte more is refused.
    ASSERT_TRUE(
        writeFileBytes(path("exact.kavro"), valid + QByteArray(kMaxProjectFileBytes - valid.size(), ' ')));
    EXPECT_EQ(refusalOf(path("exact.kavro")), "accepted");
    ASSERT_TRUE(
        writeFileBytes(path("over.kavro"), valid + QByteArray(kMaxProjectFileBytes + 1 - valid.size(), ' ')));
    EXPECT_EQ(refusalOf(path("over.kavro")), "Fichier projet trop volumineux.");
}

TEST_F(ProjectFileTest, RefusedContents) {
    std::string manyPaths = "{";
    // Runs from 0 to 500, which makes 501 entries, one above the number accepted below. The comma
    // is written before each entry but the first.
    for (int i = 0; i < 501; ++i) {
        manyPaths += (i ? ",\"m" : "\"m") + std::to_string(i) + "\":\"/m/" + std::to_string(i) + "\"";
    }
    manyPaths += "}";
    // Three messages separate the stages: the header and name, the timeline, and the media paths.
    // Limits are tested from both sides where both are cheap, such as 120 and 121 characters. 1.0
    // is refused although it equals 1 as a number, and the path that is too long has 32769
    // characters with its slash.
    const struct {
        const char* what;
        QByteArray text;
        const char* refusal;
    } cases[] = {
        {"120 characters", fileWith(std::string(120, 'n')), "accepted"},
        {"121 characters", fileWith(std::string(121, 'n')), "Fichier projet Kavro invalide."},
        {"120 accented characters", fileWith([] {
             std::string s;
             // This letter takes two bytes in UTF-8, so the name has 120 characters in 240 bytes:
             // the limit counts characters.
             for (int i = 0; i < 120; ++i) s += "é";
             return s;
         }()),
         "accepted"},
        {"blank name", fileWith("   "), "Fichier projet Kavro invalide."},
        {"version 2", fileWith("n", "{}", "kavro-project", "2"), "Fichier projet Kavro invalide."},
        {"version 1.0", fileWith("n", "{}", "kavro-project", "1.0"), "Fichier projet Kavro invalide."},
        {"other format", fileWith("n", "{}", "other"), "Fichier projet Kavro invalide."},
        {"not JSON", "{\"format\":", "Fichier projet Kavro invalide."},
        {"a list", "[]", "Fichier projet Kavro invalide."},
        {"bad timeline",
         R"({"format":"kavro-project","version":1,"name":"n","timeline":{"version":99},"paths":{}})",
         "Version ou contenu de projet non pris en charge."},
        {"500 paths",
         fileWith("n",
                  [] {
                      std::string s = "{";
                      // The 500 keys all point to one path, so entries are counted, not distinct
                      // files.
                      for (int i = 0; i < 500; ++i)
                          s += (i ? ",\"m" : "\"m") + std::to_string(i) + "\":\"/m\"";
                      return s + "}";
                  }()),
         "accepted"},
        {"501 paths", fileWith("n", manyPaths), "Liens de médias invalides."},
        {"paths as a list", fileWith("n", "[]"), "Liens de médias invalides."},
        {"a path that is not a string", fileWith("n", R"({"m1":3})"), "Liens de médias invalides."},
        {"a network address", fileWith("n", R"({"m1":"http://example.com/a.mp4"})"),
         "Liens de médias invalides."},
        {"an ffmpeg protocol", fileWith("n", R"({"m1":"concat:/a.mp4|/b.mp4"})"),
         "Liens de médias invalides."},
        {"a relative path", fileWith("n", R"({"m1":"media/a.mp4"})"), "Liens de médias invalides."},
        {"a NUL in a path", fileWith("n", R"({"m1":"/a\u0000.mp4"})"), "Liens de médias invalides."},
        {"a path too long", fileWith("n", "{\"m1\":\"/" + std::string(32768, 'a') + "\"}"),
         "Liens de médias invalides."},
    };
    // One file name serves all cases; each write replaces the text of the case before.
    for (const auto& c : cases) {
        ASSERT_TRUE(writeFileBytes(path("case.kavro"), c.text));
        EXPECT_EQ(refusalOf(path("case.kavro")), c.refusal) << c.what;
    }
}

class ProjectFileSaveAsTest : public ProjectFileTest {
protected:
    // The application object must exist before timers and future continuations can be delivered on
    // this thread.
    void SetUp() override {
        testing::ensureTestApplication<QCoreApplication>();
        session.setName("Mon montage");
        session.loadDocument(test::simpleParts().build());
    }
    // Opens the worker again after a failing test, so the queue's end does not wait forever.
    void TearDown() override { latch.release(100); }

    // The save dialog's answer: the chosen path without its extension.
    SavePathQuestion answer(const QString& name) {
        // No extension is added here, so the ".kavro" in the paths that come back is the work of
        // saveProjectFileAs.
        return [this, name](const QString&, const QString&, const QString&) { return path(name); };
    }

    ProjectSession session{ProjectSessionSetup{.signedInUserId = QString("u1")}};
    // Starts with no permits, so an acquire blocks until a release.
    QSemaphore latch;
    QObject context;
};

// A save behind a slow disk (here: a latch holding the queue) leaves the caller free: the call
// returns, the caller's timers fire, and the file comes once the disk answers. Two saves asked for
// in a row land in that order, each with the project as it stood when it was asked for.
TEST_F(ProjectFileSaveAsTest, SavesRunOffTheCallersThreadAndLandInOrder) {
    FileWorkQueue files;
    // Occupies the queue first, so both saves asked for below wait behind it until the latch
    // opens.
    files.run<void>([&] { latch.acquire(); });
    std::vector<QString> landed;
    for (const QString& name : {QString("premier"), QString("second")}) {
        std::optional<QFuture<QString>> saving = saveProjectFileAs(session, answer(name), files);
        ASSERT_TRUE(saving);
        // The context object brings the continuation back to this thread. landed therefore needs
        // no lock, but it fills only while events are processed, as waitUntil does.
        saving->then(&context, [&](const QString& written) { landed.push_back(written); });
        // Changed after the first request and before the second: "premier" must hold the old name
        // and "second" the new one, although neither is written yet.
        session.setName("Deuxième version");
    }
    bool timerFired = false;
    // A zero timer fires only when control returns to the event loop, so it proves that the caller
    // is not held up by the blocked queue.
    QTimer::singleShot(0, &context, [&] { timerFired = true; });
    ASSERT_TRUE(waitUntil([&] { return timerFired; }));
    EXPECT_TRUE(landed.empty());
    EXPECT_FALSE(QFileInfo::exists(path("premier.kavro")));

    // One permit is enough: only the first job takes one.
    latch.release();
    ASSERT_TRUE(waitUntil([&] { return landed.size() == 2; }));
    EXPECT_EQ(landed, (std::vector<QString>{path("premier.kavro"), path("second.kavro")}));
    EXPECT_EQ(readProjectFile(path("premier.kavro")).name, "Mon montage");
    EXPECT_EQ(readProjectFile(path("second.kavro")).name, "Deuxième version");
}

TEST_F(ProjectFileSaveAsTest, ARefusedSaveFailsItsFutureAndACancelledOneWritesNothing) {
    FileWorkQueue files;
    ASSERT_TRUE(writeFileBytes(path("film.kavro"), "ancien"));
    std::optional<QFuture<QString>> saving = saveProjectFileAs(session, answer("film"), files);
    ASSERT_TRUE(saving);
    try {
        // Awaiting the future rethrows what the write threw, so the refusal arrives here and not
        // from the call that asked for the save.
        await(*saving);
        ADD_FAILURE() << "an existing file was replaced";
    } catch (const FormatError& error) {
        EXPECT_STREQ(error.what(), "Ce fichier existe déjà. Choisissez un nouveau nom.");
    }
    EXPECT_EQ(readFileBytes(path("film.kavro")), "ancien");

    // An empty answer means the user closed the dialog. No future comes back then, so a caller has
    // to test the optional before waiting on it.
    const SavePathQuestion cancelled = [](const QString&, const QString&, const QString&) {
        return std::optional<QString>();
    };
    EXPECT_FALSE(saveProjectFileAs(session, cancelled, files));
}

}  // namespace
}  // namespace kavro
