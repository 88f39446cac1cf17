/*
 * Feeds chunks cut at awkward places and compares the lines that the callback collected.
 */
#include "media/tools/line_splitter.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace kavro {
namespace {

TEST(LineSplitter, JoinsLinesCutAcrossChunksAndDropsCarriageReturns) {
    QStringList lines;
    LineSplitter splitter([&](const QString& line) { lines << line; });
    splitter.append("frame=1\nout_ti");
    splitter.append("me_us=20\r\nprog");
    // "prog" is held back here, as no LF has followed it yet.
    EXPECT_EQ(lines, (QStringList{"frame=1", "out_time_us=20"}));
    splitter.append("ress=end");
    splitter.finish();
    EXPECT_EQ(lines, (QStringList{"frame=1", "out_time_us=20", "progress=end"}));
}

TEST(LineSplitter, DecodesUtf8SplitInsideACharacter) {
    QStringList lines;
    LineSplitter splitter([&](const QString& line) { lines << line; });
    const QByteArray text = QString("Réglé\n").toUtf8();
    // "é" takes two bytes in UTF-8, so the first chunk ends after its first byte.
    splitter.append(text.left(2));
    splitter.append(text.mid(2));
    EXPECT_EQ(lines, QStringList{"Réglé"});
}

}  // namespace
}  // namespace kavro
