/*
 * Checks the pure geometry of the editor layout, with no widgets involved. Table-driven cases
 * cover wide windows, where stored sizes are limited for display, and separate tests cover the
 * narrow arrangement and the limits on splitter drags. Together they fix the rule that a window's
 * size limits what is shown while the stored sizes stay as they were.
 */
#include "workspace/editor_screen/editor_layout.h"

#include <gtest/gtest.h>

namespace kavro {
namespace {

// One window and the stored sizes, followed by the inspector width, media bin width and timeline
// height expected on screen. Empty stored sizes stand for the defaults of 270, 300 and 340.
struct WideCase {
    const char* name;
    QSizeF window;
    EditorLayoutSizes stored;
    double inspector, mediaBin, timeline;
};

// GoogleTest finds this by name and prints the case's name instead of its raw bytes.
void PrintTo(const WideCase& c, std::ostream* out) { *out << c.name; }

class WideLayout : public ::testing::TestWithParam<WideCase> {};

TEST_P(WideLayout, ClampsWhatItShowsNotWhatItStores) {
    const WideCase& c = GetParam();
    const EditorLayout layout = computeEditorLayout(c.window, c.stored);
    // Stops here on failure, since the checks below make sense only for the wide arrangement.
    ASSERT_TRUE(layout.wide);
    EXPECT_DOUBLE_EQ(layout.inspector.width(), c.inspector);
    EXPECT_DOUBLE_EQ(layout.mediaBin.width(), c.mediaBin);
    EXPECT_DOUBLE_EQ(layout.timeline.height(), c.timeline);
    // The row fills the width exactly: inspector, splitter, monitor, splitter, media bin.
    EXPECT_DOUBLE_EQ(layout.mediaBin.right(), c.window.width());
    EXPECT_DOUBLE_EQ(layout.monitor.left(), layout.inspector.right() + kSplitterThickness);
    EXPECT_DOUBLE_EQ(layout.timeline.bottom(), c.window.height());
    EXPECT_DOUBLE_EQ(layout.rowSplitter.height(), kSplitterThickness);
    EXPECT_TRUE(layout.buttonRow.isEmpty());
}

// Side panels are cut to 30 % of the width, 360 of 1200 and 420 of 1400, so a stored 420 shows in
// full again once the window grows. The timeline is cut to 455 of 700, which is 65 %, but never
// below 150, even in a window 200 high.
INSTANTIATE_TEST_SUITE_P(
    Sizes, WideLayout,
    ::testing::Values(WideCase{"AtTheSwitchStoredSizesFit", {1050, 800}, {}, 270, 300, 340},
                      WideCase{"LeftOf420In1200IsCutTo360", {1200, 800}, {420, 300, 340}, 360, 300, 340},
                      WideCase{"LeftOf420In1400ShowsAgain", {1400, 800}, {420, 300, 340}, 420, 300, 340},
                      WideCase{"RightOf440In1200IsCutTo360", {1200, 800}, {270, 440, 340}, 270, 360, 340},
                      WideCase{"LowWindowKeepsTimelineAt150", {1200, 200}, {270, 300, 600}, 270, 300, 150},
                      WideCase{"TallTimelineCutToTwoThirds", {1200, 700}, {270, 300, 600}, 270, 300, 455}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NarrowLayout, BelowTheSwitchMonitorAndTimelineShareTheHeightAroundTheButtons) {
    // Half a pixel below the 1050 that still counts as wide. The button row takes 36 of the 936,
    // and the remaining 900 split into 400 and 500.
    const EditorLayout layout = computeEditorLayout({1049.5, 936}, {});
    ASSERT_FALSE(layout.wide);
    EXPECT_DOUBLE_EQ(layout.monitor.height(), 400);
    EXPECT_DOUBLE_EQ(layout.buttonRow.top(), 400);
    EXPECT_DOUBLE_EQ(layout.buttonRow.height(), 36);
    EXPECT_DOUBLE_EQ(layout.timeline.top(), 436);
    EXPECT_DOUBLE_EQ(layout.timeline.height(), 500);
    EXPECT_TRUE(layout.inspector.isEmpty());
    EXPECT_TRUE(layout.mediaBin.isEmpty());
    EXPECT_TRUE(layout.leftSplitter.isEmpty());
}

TEST(NarrowLayout, AWindowSmallerThanTheButtonRowGivesNoNegativeSizes) {
    // The 36-pixel button row alone exceeds the height of 20, so the remainder would be -16
    // without a floor at zero.
    const EditorLayout layout = computeEditorLayout({300, 20}, {});
    EXPECT_GE(layout.monitor.height(), 0);
    EXPECT_GE(layout.timeline.height(), 0);
}

TEST(SplitterDrag, StopsAtTheRangeAndMovesBackAtOnce) {
    EditorLayoutSizes sizes;
    sizes = dragLeftSplitter(sizes, 500);
    EXPECT_EQ(sizes.leftWidth, 420);
    // The overshoot is not remembered: 270 plus 500 stops at 420, another 50 changes nothing, and
    // the first step back of 10 gives 410 at once.
    sizes = dragLeftSplitter(sizes, 50);
    EXPECT_EQ(sizes.leftWidth, 420);
    sizes = dragLeftSplitter(sizes, -10);
    EXPECT_EQ(sizes.leftWidth, 410);

    sizes = dragRightSplitter(sizes, -500);  // to the left widens the media bin
    EXPECT_EQ(sizes.rightWidth, 440);
    // From 440 a step of 500 would lead to -60, so the lower limit of 220 applies.
    sizes = dragRightSplitter(sizes, 500);
    EXPECT_EQ(sizes.rightWidth, 220);

    sizes = dragRowSplitter(sizes, -100);  // up makes the timeline taller
    EXPECT_EQ(sizes.bottomHeight, 440);
    sizes = dragRowSplitter(sizes, 1000);
    EXPECT_EQ(sizes.bottomHeight, 150);
}

}  // namespace
}  // namespace kavro
