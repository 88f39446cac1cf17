/*
 * Checks how the setup program's progress bytes become a percentage, first from memory and then
 * from a file, with nullopt where no number can be read.
 */
#include "installer/progress_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

TEST(ProgressFile, ParsesALeadingIntegerClampedToAHundred) {
    // -5 is a number and is raised to 0, while "-" and " + 5" have no digit right after the sign
    // and give nullopt. 9999999999 does not fit in a 32-bit int and must still end up as 100.
    const struct {
        const char* bytes;
        std::optional<int> progress;
    } cases[] = {
        {"0", 0},
        {"42", 42},
        {"100", 100},
        {"101", 100},
        {"-5", 0},
        {"+37", 37},
        {"  \t 12", 12},
        {"\r\n55\n", 55},
        {"7%", 7},
        {"64abc", 64},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"-", std::nullopt},
        {" + 5", std::nullopt},
        {"9999999999", 100},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseProgress(QByteArray(c.bytes)), c.progress) << '"' << c.bytes << '"';
}

TEST(ProgressFile, ReadsAtMostTenBytes) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("progress.txt"));
    const auto write = [&](const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    };
    write("          7");  // the digit is the eleventh byte
    EXPECT_EQ(readProgressFile(path), std::nullopt);
    write("         7");  // the tenth
    EXPECT_EQ(readProgressFile(path), 7);
    write("00000000055");  // read as 0000000005
    EXPECT_EQ(readProgressFile(path), 5);
    // A missing file gives the same result as one without a number.
    EXPECT_EQ(readProgressFile(folder.filePath(QStringLiteral("missing.txt"))), std::nullopt);
}

}  // namespace
