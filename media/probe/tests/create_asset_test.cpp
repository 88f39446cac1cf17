/*
 * Imports generated files through createAssetFromFile and waits for each future, covering both the
 * still-image route and the probed one. The tests separate two sorts of failure: a FormatError
 * carrying a message for unreadable or oversized files, and a plain runtime error for images that
 * do not decode. Files live in a temporary folder that goes away with each test's fixture.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "document/format_error.h"
#include "media/probe/create_asset_from_file.h"
#include "media/testing/generated_media.h"
#include "platform/testing/qt_await.h"

namespace kavro {
namespace {

using testing::await;

class CreateAsset : public ::testing::Test {
protected:
    QString folder() const { return folder_.path(); }
    // A valid PNG followed by zeros up to `size` bytes: decoders stop at the image's end.
    QString paddedPng(const QString& name, qint64 size) {
        const QString path = testing::makeStillImage(folder(), name, 64, 64);
        QFile file(path);
        // ReadWrite keeps the existing content; WriteOnly alone would truncate the image before it
        // is padded.
        EXPECT_TRUE(file.open(QIODevice::ReadWrite));
        EXPECT_TRUE(file.resize(size));
        return path;
    }
    QTemporaryDir folder_;
};

TEST_F(CreateAsset, StillImagesLastSixtyHours) {
    // The upper-case name shows that the extension is lowered before the kind is chosen.
    for (const char* name : {"still.png", "still.jpg", "still.JPEG", "still.webp", "still.bmp"}) {
        const ProjectAsset item =
            await(createAssetFromFile(testing::makeStillImage(folder(), name, 1920, 1080), name));
        EXPECT_EQ(item.kind, ClipKind::image) << name;
        EXPECT_EQ(item.durationMs, 216'000'000) << name;
        EXPECT_EQ(item.label, name);
    }
}

TEST_F(CreateAsset, OtherFilesAreProbed) {
    const ProjectAsset item =
        await(createAssetFromFile(testing::makeTone(folder(), "tone.flac", 1.0), QString(121, u'a')));
    EXPECT_EQ(item.kind, ClipKind::audio);
    EXPECT_NEAR(item.durationMs, 1000, 30);
    EXPECT_EQ(item.label, std::string(120, 'a'));
}

TEST_F(CreateAsset, ImagesUpTo64MiBOnly) {
    // The limit itself is accepted: 67,108,864 bytes pass and 67,108,865 are refused.
    EXPECT_EQ(await(createAssetFromFile(paddedPng("exact.png", kMaxStillImageBytes), "x")).kind,
              ClipKind::image);
    try {
        await(createAssetFromFile(paddedPng("over.png", kMaxStillImageBytes + 1), "x"));
        FAIL() << "a 64 MiB + 1 byte image was accepted";
    } catch (const FormatError& error) {
        EXPECT_STREQ(error.what(), "Image trop volumineuse (64 Mo maximum).");
    }
}

TEST_F(CreateAsset, AnImageThatDoesNotDecodeFailsWithoutAMessage) {
    const QString film = testing::makeVideoWithSound(folder(), "film.mp4");
    // The image extension sends this film to the image decoder, although ffprobe could have read
    // it.
    QFile::copy(film, folder_.filePath("film.png"));
    for (const QString& path :
         {folder_.filePath("film.png"), testing::makeCorruptFile(folder(), "noise.jpg")}) {
        // Handlers are tried in order, so a FormatError is reported as a failure before the
        // general one can swallow it. The empty handler is the expected outcome.
        try {
            await(createAssetFromFile(path, "x"));
            ADD_FAILURE() << path.toStdString() << " was accepted";
        } catch (const FormatError& error) {
            ADD_FAILURE() << "a decode failure became the message " << error.what();
        } catch (const std::runtime_error&) {
        }
    }
}

TEST_F(CreateAsset, MissingOrRelativeImagesAreUnreadable) {
    // The first path fails when the file is opened, the second already for lacking a leading
    // slash.
    for (const QString& path : {folder_.filePath("none.png"), QString("still.png")}) {
        EXPECT_THROW(await(createAssetFromFile(path, "x")), FormatError) << path.toStdString();
    }
}

}  // namespace
}  // namespace kavro
