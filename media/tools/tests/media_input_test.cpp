/*
 * Checks accepted and refused paths as text; none of the files needs to exist.
 */
#include "media/tools/media_input.h"

#include <gtest/gtest.h>

namespace kavro {
namespace {

TEST(MediaInput, PrefixesAbsolutePathsWithTheFileProtocol) {
    EXPECT_EQ(mediaInputArgument("/home/ana/clip.mp4"), QString("file:/home/ana/clip.mp4"));
    // ".." removes "ana", and "-i.mp4" stays behind its folder.
    EXPECT_EQ(mediaInputArgument("/home/ana/../bob/-i.mp4"), QString("file:/home/bob/-i.mp4"));
    EXPECT_EQ(mediaInputArgument("/tmp/a|b concat:x.mp4"), QString("file:/tmp/a|b concat:x.mp4"));
}

TEST(MediaInput, RefusesWhatIsNotAnAbsoluteLocalPath) {
    // "file:/a.mp4" is refused too, for it does not start with a slash; the last path does, and
    // fails on its NUL.
    for (const QString& path :
         {QString(""), QString("clip.mp4"), QString("-i"), QString("./clip.mp4"),
          QString("http://host/clip.mp4"), QString("concat:/a.mp4|/b.mp4"), QString("file:/a.mp4"),
          QString("~/clip.mp4"), QString("/tmp/a") + QChar(u'\0') + "b"}) {
        EXPECT_FALSE(mediaInputArgument(path).has_value()) << path.toStdString();
    }
}

}  // namespace
}  // namespace kavro
