/*
 * Renders small timelines through the real ffmpeg and checks single pixels of the decoded PNG. The
 * fixture makes a red still and a blue video in a temporary folder and maps their asset ids to
 * paths; each test then builds a document from a few clips and captures it at one time. Colour
 * checks leave some margin, because decoding and rounding shift values slightly.
 */
#include "media/composition_capture/composition_png.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include "document/tests/document_builders.h"
#include "media/testing/generated_media.h"
#include "media/testing/refusal.h"
#include "platform/testing/qt_await.h"

namespace kavro {
namespace {

using namespace kavro::test;
using kavro::testing::await;
using kavro::testing::refusalOf;

// The red test picture after its trip through the decoder's colour conversion.
bool isOpaqueRed(QRgb pixel) {
    return qRed(pixel) > 240 && qGreen(pixel) < 16 && qBlue(pixel) < 16 && qAlpha(pixel) == 255;
}

class CompositionPngTest : public ::testing::Test {
protected:
    void SetUp() override {
        kavro::testing::ensureTestApplication<QCoreApplication>();
        // 320 × 180 has the canvas's proportions and scales by exactly 6, so no transparent bars
        // appear beside the picture.
        paths_["red"] = kavro::testing::makeMedia(
            folder_.path(), "red.png", {"-f", "lavfi", "-i", "color=c=red:s=320x180", "-frames:v", "1"});
        paths_["blue"] = kavro::testing::makeMedia(
            folder_.path(), "blue.mp4",
            {"-f", "lavfi", "-i", "color=c=blue:s=320x180:d=2", "-pix_fmt", "yuv420p"});
    }

    // Both assets are declared whichever clips are given, so a test can use either without
    // building its own list.
    static TimelineDocument documentOf(std::vector<TimelineClip> clips,
                                       std::vector<TimelineTrack> tracks = defaultTracks()) {
        DocumentParts parts;
        parts.assets = {asset("red", 216'000'000, ClipKind::image), asset("blue", 2000)};
        parts.clips = std::move(clips);
        parts.tracks = std::move(tracks);
        return parts.build();
    }

    // Shown from 0 to 5000 ms on the first track: the default capture time of 500 falls inside it.
    static TimelineClip still(std::string id = "i1") {
        return clip(std::move(id), "red", 0, 5000, "v1", ClipKind::image);
    }

    QImage capture(const TimelineDocument& document, std::int64_t timeMs = 500) {
        // A failed capture throws from await; the conversion gives the pixel checks one known
        // format with straight colours.
        return QImage::fromData(await(renderCompositionPng(document, paths_, timeMs)))
            .convertToFormat(QImage::Format_ARGB32);
    }

    QTemporaryDir folder_;
    QMap<QString, QString> paths_;
};

TEST_F(CompositionPngTest, AFullFrameStillFillsTheOpaqueFrame) {
    const QImage image = capture(documentOf({still()}));
    ASSERT_EQ(image.size(), QSize(1920, 1080));
    for (const QPoint p : {QPoint(10, 10), QPoint(960, 540), QPoint(1900, 1070)}) {
        EXPECT_TRUE(isOpaqueRed(image.pixel(p))) << p.x() << "," << p.y();
    }
}

TEST_F(CompositionPngTest, NothingUnderThePlayheadIsAllTransparent) {
    // 6000 ms is past the still's end, so no clip is drawn and the canvas keeps its transparent
    // fill.
    const QImage image = capture(documentOf({still()}), 6000);
    EXPECT_EQ(qAlpha(image.pixel(960, 540)), 0);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
}

TEST_F(CompositionPngTest, TransformMaskOpacityAndGradeShapeTheClip) {
    TimelineClip small = still();
    // Half size centred on a quarter of the canvas: the clip covers x 0 to 960 and y 0 to 540. The
    // point at x = 1000 is just 40 pixels outside, so a wrong scale or centre would show.
    small.scale = 0.5;
    small.x = 0.25;
    small.y = 0.25;
    QImage image = capture(documentOf({small}));
    EXPECT_TRUE(isOpaqueRed(image.pixel(480, 270)));  // centre of the clip
    EXPECT_EQ(qAlpha(image.pixel(1440, 810)), 0);
    EXPECT_EQ(qAlpha(image.pixel(1000, 270)), 0);  // right of its box

    TimelineClip masked = still();
    masked.mask.kind = "rectangle";
    // The mask's edges are fractions of the frame: 0.5 to 1 covers x 960 to 1920, so 400 is hidden
    // and 1400 shown. Inverting it must swap the two.
    masked.mask.left = 0.5;
    masked.mask.right = 1.0;
    masked.mask.top = 0.0;
    masked.mask.bottom = 1.0;
    image = capture(documentOf({masked}));
    EXPECT_EQ(qAlpha(image.pixel(400, 540)), 0);
    EXPECT_TRUE(isOpaqueRed(image.pixel(1400, 540)));
    masked.mask.inverted = true;
    image = capture(documentOf({masked}));
    EXPECT_TRUE(isOpaqueRed(image.pixel(400, 540)));
    EXPECT_EQ(qAlpha(image.pixel(1400, 540)), 0);

    TimelineClip faded = still();
    // Half of 255 is 127.5; the margin of 2 absorbs rounding in the blend and in the PNG's
    // straight colours.
    faded.opacity = 0.5;
    image = capture(documentOf({faded}));
    EXPECT_NEAR(qAlpha(image.pixel(960, 540)), 128, 2);

    TimelineClip grey = still();
    // Without saturation the three channels must meet at one grey level, whatever that level is,
    // and alpha must stay full.
    grey.grade.saturation = 0.0;
    image = capture(documentOf({grey}));
    const QRgb pixel = image.pixel(960, 540);
    EXPECT_NEAR(qRed(pixel), qGreen(pixel), 2);
    EXPECT_NEAR(qGreen(pixel), qBlue(pixel), 2);
    EXPECT_EQ(qAlpha(pixel), 255);
}

TEST_F(CompositionPngTest, LaterTracksDrawOnTopAndHiddenTracksNot) {
    // The video covers the same area as the still, so the colour at the centre tells which track
    // was drawn last.
    TimelineClip video = clip("c1", "blue", 0, 2000, "v2");
    QImage image = capture(documentOf({still(), video}));
    const QRgb top = image.pixel(960, 540);
    // The limits are loose because the video's yuv420p encoding does not bring back pure blue.
    EXPECT_GT(qBlue(top), 200);
    EXPECT_LT(qRed(top), 60);

    std::vector<TimelineTrack> tracks = defaultTracks();
    // Hiding the upper track must uncover the red still, not leave a gap.
    for (TimelineTrack& track : tracks) {
        if (track.id == "v2") track.hidden = true;
    }
    image = capture(documentOf({still(), video}, tracks));
    EXPECT_TRUE(isOpaqueRed(image.pixel(960, 540)));
}

TEST_F(CompositionPngTest, TextIsWhiteInTheMiddleOfTheFrame) {
    TimelineClip title = textClip("t1", 0, 2000, "MMMM");
    title.fontSize = 200;
    const QImage image = capture(documentOf({title}));
    int white = 0;
    // The window is centred on 960, 540. Steps of 2 give 300 × 100 = 30000 samples, of which more
    // than 500 must be fully white; the soft edges of the letters do not count, so the test does
    // not depend on exact glyph shapes.
    for (int x = 660; x < 1260; x += 2) {
        for (int y = 440; y < 640; y += 2) white += image.pixel(x, y) == qRgba(255, 255, 255, 255) ? 1 : 0;
    }
    EXPECT_GT(white, 500);
    EXPECT_EQ(qAlpha(image.pixel(50, 50)), 0);
}

TEST_F(CompositionPngTest, MediaWithoutPathIsRefused) {
    // The asset stays in the document and only its path goes, so the refusal comes from the
    // lookup, before any extraction starts.
    paths_.remove("red");
    EXPECT_EQ(refusalOf(renderCompositionPng(documentOf({still()}), paths_, 500)),
              "Reliez les médias avant la capture.");
}

}  // namespace
}  // namespace kavro
