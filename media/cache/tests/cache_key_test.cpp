/*
 * Checks the exact text of fingerprints and the exact hash of keys, using temporary files whose
 * size and time the test sets.
 */
#include "media/cache/cache_key.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "document/format_error.h"

namespace kavro {
namespace {

// The expected hash is written out because keys name files that outlive the session: another
// formula would leave the stored files unused.
TEST(CacheKey, IsTheSha256OfFingerprintAndVariant) {
    EXPECT_EQ(mediaCacheKey("/m/a.mp4|10|20", 1500),
              "bf1f682b8d6bef591626e62d809614458dba15dc532edf580f1ed26fc5d14c43");
    EXPECT_NE(mediaCacheKey("/m/a.mp4|10|20", 0), mediaCacheKey("/m/a.mp4|10|20", -2000));
    // Only the sign differs: a frame at 2 s against the peaks of a 2 s item.
    EXPECT_NE(mediaCacheKey("/m/a.mp4|10|20", 2000), mediaCacheKey("/m/a.mp4|10|20", -2000));
}

TEST(CacheKey, FingerprintIsPathSizeAndMicrosecondTime) {
    QTemporaryDir folder;
    const QString path = folder.filePath("clip é.mp4");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("12345");
    file.close();
    const QDateTime modified = QDateTime::fromMSecsSinceEpoch(1'700'000'000'123);
    // Reopened after the bytes are flushed, so no later write moves the time. ReadWrite keeps the
    // 5 bytes, where WriteOnly would truncate them.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    file.close();
    EXPECT_EQ(fileFingerprint(path), path + "|5|1700000000123000");
}

TEST(CacheKey, OnlyRegularFilesHaveAFingerprint) {
    QTemporaryDir folder;
    for (const QString& path :
         {folder.filePath("missing.mp4"), folder.path(), QString("relative.mp4"), QString("")}) {
        try {
            fileFingerprint(path);
            ADD_FAILURE() << path.toStdString();
        } catch (const FormatError& error) {
            EXPECT_STREQ(error.what(), "Média absent.");
        }
    }
}

}  // namespace
}  // namespace kavro
