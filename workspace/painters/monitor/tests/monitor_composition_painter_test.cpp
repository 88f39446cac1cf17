/*
 * Renders small documents through MonitorCompositionPainter into an image and checks single
 * pixels. The fixture's picture method makes an image clip and records its colour, which the
 * picture source in paint looks up by clip id, so a clip's colour must be recorded before it is
 * painted. The playhead stands at 100 ms, inside the clips' 0 to 1000 ms.
 */
#include "workspace/painters/monitor/monitor_composition_painter.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

#include "platform/testing/test_application.h"
#include "workspace/painters/monitor/color_matrix_filter.h"

namespace kavro {
namespace {

class MonitorCompositionPainterTest : public ::testing::Test {
protected:
    // Font layout needs a QGuiApplication, so one exists before the suite's first test.
    static void SetUpTestSuite() { testing::ensureTestApplication<QGuiApplication>(); }

    QImage paint(const TimelineDocument& document, QSize size = {960, 540}) {
        // No graded cache is set, so each paint grades into one that lasts for that call.
        MonitorCompositionPainter painter;
        painter.document = &document;
        painter.playheadMs = 100;
        painter.pictures = [this](const TimelineClip& c) {
            // 16 x 9 has the same shape as the 960 x 540 frame, so the picture fills its box
            // without free bars.
            QImage image(16, 9, QImage::Format_ARGB32);
            image.fill(colours_[c.id]);
            return image;
        };
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter p(&image);
        painter.paint(p, QSizeF(size));
        return image;
    }

    TimelineClip picture(std::string id, QColor colour, std::string track = "v1") {
        colours_[id] = colour;
        TimelineClip clip;
        clip.id = clip.label = id;
        clip.assetId = "m-" + id;
        clip.kind = ClipKind::image;
        clip.trackId = std::move(track);
        clip.atMs = 0;
        clip.endMs = 1000;
        return clip;
    }

    std::map<std::string, QColor> colours_;
};

TEST_F(MonitorCompositionPainterTest, UpperTracksCoverLowerOnesWithinTheirBox) {
    auto front = picture("front", Qt::red, "v2");
    // At half scale the front box is 480 x 270 about the centre, spanning 240..720 x 135..405:
    // (480, 270) lies inside it and (100, 100) outside.
    front.scale = 0.5;
    const QImage image = paint(buildTimelineDocument({picture("back", Qt::blue), front}));
    EXPECT_EQ(image.pixelColor(480, 270), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(100, 100), QColor(Qt::blue));
}

TEST_F(MonitorCompositionPainterTest, MaskGradeAndOpacityApplyToTheClipsBox) {
    auto clip = picture("c", QColor(100, 100, 100));
    clip.scale = 0.5;
    clip.x = 0.25;
    clip.opacity = 0.5;
    clip.grade.brightness = 0.2;
    clip.mask.kind = "rectangle";
    clip.mask.left = 0.5;
    clip.mask.right = 1.0;
    const QImage image = paint(buildTimelineDocument({clip}));
    // The box spans 0..480 x 135..405; the mask keeps its right half, relative to the box.
    EXPECT_EQ(image.pixelColor(120, 270), QColor(Qt::black));
    QImage grey(1, 1, QImage::Format_ARGB32);
    grey.fill(QColor(100, 100, 100));
    // The expected grey comes from the filter itself, so this test checks how grade, mask and
    // opacity combine and not the grading formula.
    const QColor graded = filteredThroughColorMatrix(grey, colorGradeMatrix(clip.grade)).pixelColor(0, 0);
    // x 360 is in the kept right half, 240..480. At opacity 0.5 over black, about half of the
    // graded level remains.
    const QColor kept = image.pixelColor(360, 270);
    EXPECT_NE(graded.red(), 100);
    EXPECT_NEAR(kept.red(), graded.red() / 2, 2);
}

TEST_F(MonitorCompositionPainterTest, ARotatedBoxTurnsClockwise) {
    auto clip = picture("c", Qt::green);
    clip.scale = 0.5;
    clip.rotation = 90;
    const QImage image = paint(buildTimelineDocument({clip}));
    // 480 x 270 turned upright: 270 wide, 480 high about the centre.
    EXPECT_EQ(image.pixelColor(480, 50), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(300, 270), QColor(Qt::black));
}

TEST_F(MonitorCompositionPainterTest, TextIsWhiteInTheMontageFontAtItsFrameRelativeSize) {
    TimelineClip text;
    text.id = text.label = "t";
    text.kind = ClipKind::text;
    text.text = "MMMM";
    text.atMs = 0;
    text.endMs = 1000;
    // The box is 960 wide, so the text is drawn at 200 x 960 / 1920 = 100 pixels.
    text.fontSize = 200;
    const QImage image = paint(buildTimelineDocument({text}));
    int white = 0;
    // Row 270 is the middle of the frame, where a single centred line lies. Only pure white
    // counts, so softened glyph edges are left out.
    for (int x = 0; x < 960; ++x) white += image.pixelColor(x, 270) == QColor(Qt::white) ? 1 : 0;
    EXPECT_GT(white, 20);
}

}  // namespace
}  // namespace kavro
