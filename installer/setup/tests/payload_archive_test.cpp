/*
 * Checks the archive format by round trip, by damaged input and by entry names, without touching
 * the disk. The name rule is tested both directly and through the reader.
 */
#include "installer/setup/payload_archive.h"

#include <gtest/gtest.h>

TEST(PayloadArchive, ReadsBackWhatItWrote) {
    // The first entry contains a NUL, so its length of 6 is given explicitly; the literal is split
    // because "\x7fE" would read the E as another hex digit. The last entry covers a file without
    // bytes.
    const QList<PayloadEntry> entries = {
        {QStringLiteral("kavro"),
         QByteArray("\x7f"
                    "ELF\0\1",
                    6),
         true},
        {QStringLiteral("assets/branding/kavro-wordmark.path"), QByteArray("KAVROPATH 1 2 3"), false},
        {QStringLiteral("empty"), QByteArray(), false},
    };
    const QByteArray bytes = payload_archive::write(entries);
    EXPECT_EQ(payload_archive::read(bytes), entries);
}

TEST(PayloadArchive, RefusesTruncatedOrForeignBytes) {
    const QByteArray bytes = payload_archive::write({{QStringLiteral("kavro"), QByteArray(100, 'x'), true}});
    // One byte short breaks the last entry, and one byte extra is left over after it; the other
    // two inputs fail at the header.
    EXPECT_FALSE(payload_archive::read(bytes.left(bytes.size() - 1)));
    EXPECT_FALSE(payload_archive::read(bytes + "x"));
    EXPECT_FALSE(payload_archive::read(QByteArray("not an archive at all")));
    EXPECT_FALSE(payload_archive::read(QByteArray()));
}

TEST(PayloadArchive, EntryNamesStayInsideTheVersionFolder) {
    const struct {
        const char* name;
        bool safe;
    } cases[] = {
        {"kavro", true},     {"assets/ai/model.bin", true},
        {"", false},         {"/etc/passwd", false},
        {"../kavro", false}, {"a/../../b", false},
        {"a//b", false},     {"./a", false},
        {"a/", false},       {"a\\b", false},
        {"..", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(payload_archive::isSafeEntryName(QString::fromUtf8(c.name)), c.safe) << c.name;
    EXPECT_FALSE(payload_archive::isSafeEntryName(QStringLiteral("a") + QChar(0) + QStringLiteral("b")));

    // The writer does not check names, so it can build the archive that the reader has to refuse.
    const QByteArray escaping =
        payload_archive::write({{QStringLiteral("../outside"), QByteArray("x"), false}});
    EXPECT_FALSE(payload_archive::read(escaping));
}
