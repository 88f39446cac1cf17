/*
 * Writes results into temporary folders and compares the files byte by byte, then tries an
 * existing result, foreign objects at the pending name, unusable ids and an empty folder. Files
 * are read straight after writeImportResult returns, so the tests rely on the writer having
 * finished by then; any deferral belongs to its caller.
 */
#include "shell/imports/import_result_writer.h"

#include <gtest/gtest.h>

#include <QDir>

#include "shell/backend/testing/fifo_trap.h"
#include "shell/imports/tests/import_test_files.h"

namespace kavro {
namespace {

using namespace testing;

TEST(ImportResultWriter, WritesTheMembersInOrderUnderTheLowerCaseId) {
    QTemporaryDir folder;
    // None of these nested folders exists yet, so the first write has to create them.
    const ImportResultWriter writer(folder.filePath("Molvane/Kavro/ImportResults"));
    // This id is given in upper case, yet both the file name and request_id are expected in lower
    // case.
    writer.writeImportResult(kRequestB, std::nullopt);
    writer.writeImportResult(kRequestA, QString(kImportInvalidMedia));
    // The whole content is compared, so the order of the members, the spacing and the final
    // newline are all part of the format.
    EXPECT_EQ(
        readAll(folder.filePath("Molvane/Kavro/ImportResults/7c9e6679-7425-40de-944b-e07fc1f90ae7.json")),
        "{\"schema_version\":1,\"request_id\":\"7c9e6679-7425-40de-944b-e07fc1f90ae7\",\"status\":\"ready\","
        "\"error_code\":null}\n");
    EXPECT_EQ(
        readAll(writer.resultPath(kRequestA)),
        "{\"schema_version\":1,\"request_id\":\"0f8fad5b-d9cb-469f-a165-70867728950e\",\"status\":\"error\","
        "\"error_code\":\"invalid_media\"}\n");
    // Exactly the two results: a pending file left behind would make it three.
    EXPECT_EQ(QDir(folder.filePath("Molvane/Kavro/ImportResults")).entryList(QDir::Files).size(), 2);
}

TEST(ImportResultWriter, NeverReplacesAnExistingResult) {
    QTemporaryDir folder;
    const ImportResultWriter writer(folder.path());
    writer.writeImportResult(kRequestA, QString(kImportFailed));
    const QByteArray first = readAll(writer.resultPath(kRequestA));
    // An outcome other than the first, so a replaced file would show: "error" would have become
    // "ready".
    writer.writeImportResult(kRequestA, std::nullopt);
    EXPECT_EQ(readAll(writer.resultPath(kRequestA)), first);
    // The write that gave way to the existing result must leave no pending file either.
    EXPECT_FALSE(QFile::exists(writer.resultPath(kRequestA) + ".pending"));
}

// A FIFO or a link planted at the pending name is removed, not opened: the result is written and
// the link's target keeps its content.
TEST(ImportResultWriter, WhatIsPlantedAtThePendingNameIsNeverOpened) {
    QTemporaryDir folder;
    const ImportResultWriter writer(folder.path());
    ASSERT_TRUE(plantFifo(writer.resultPath(kRequestA) + ".pending"));
    // Opening a FIFO for writing normally blocks until a reader opens it, so a writer that used
    // the planted one would hang here rather than fail.
    EXPECT_TRUE(endsWithoutAPeer(writer.resultPath(kRequestA) + ".pending",
                                 [&] { writer.writeImportResult(kRequestA, std::nullopt); }));
    EXPECT_TRUE(readAll(writer.resultPath(kRequestA)).contains("\"status\":\"ready\""));

    const QString victim = makeFile(folder, "victim.txt");
    ASSERT_TRUE(QFile::link(victim, writer.resultPath(kRequestB) + ".pending"));
    writer.writeImportResult(kRequestB, std::nullopt);
    // The 16 bytes makeFile wrote; writing through the link would have put JSON in their place.
    EXPECT_EQ(readAll(victim), QByteArray(16, 'v'));
    EXPECT_TRUE(readAll(writer.resultPath(kRequestB)).contains("\"status\":\"ready\""));
}

TEST(ImportResultWriter, WritesNothingWithoutAValidIdOrFolder) {
    QTemporaryDir folder;
    const ImportResultWriter writer(folder.path());
    writer.writeImportResult(std::nullopt, std::nullopt);
    // The id becomes part of the file name, so text that climbs out of the folder has to be
    // refused before a path is built from it.
    writer.writeImportResult(QString("../escape"), std::nullopt);
    // One character short of the 36 in a full id.
    writer.writeImportResult(kRequestA.left(35), std::nullopt);
    // Folders are listed as well as files, so one created on the way would be noticed too.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    ImportResultWriter(QString()).writeImportResult(kRequestA, std::nullopt);  // no data folder: no-op
}

TEST(ImportResultWriter, DefaultFolderFollowsXdgDataHome) {
    // A null array means the variable was not set, which differs from set but empty. The
    // environment is shared by the whole process, so the last line puts back whichever state was
    // found.
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", "/tmp/kavro-data-home");
    // EXPECT, so that the variable is restored even when the comparison fails.
    EXPECT_EQ(ImportResultWriter::defaultFolder(), "/tmp/kavro-data-home/Molvane/Kavro/ImportResults");
    saved.isNull() ? qunsetenv("XDG_DATA_HOME") : qputenv("XDG_DATA_HOME", saved);
}

}  // namespace
}  // namespace kavro
