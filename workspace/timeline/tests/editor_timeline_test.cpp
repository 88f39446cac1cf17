/*
 * Runs the whole timeline panel against a real editor and checks what mouse drags, buttons and
 * drops leave in the document, the undo history and the status message. The fixture builds the
 * editor, the timeline over it and the panel over that, then counts the layouts of the tiles
 * through a signal. Two tests use that count to show that playback, selection and previews do not
 * lay the tiles out again. Positions are in the lanes' own pixels, where 100 px stand for one
 * second in the sample.
 */
#include "workspace/timeline/editor_timeline.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QToolButton>

#include "platform/testing/test_application_environment.h"
#include "sample_timeline.h"
#include "workspace/editor/tests/editor_test_rig.h"
#include "workspace/timeline/timeline_lanes_canvas.h"
#include "workspace/timeline/timeline_panel.h"
#include "workspace/timeline/timeline_toolbar.h"
#include "workspace/timeline/track_headers.h"

KAVRO_QT_TEST_APPLICATION(QApplication);

namespace kavro {
namespace {

constexpr std::int64_t kTickMs = 33;

// The panel over a real editor: its gate, its history and the editing core's commands.
class EditorTimelineTest : public ::testing::Test {
protected:
    // Members are built in the order of their declaration, so the editor exists before the
    // timeline and the timeline before the panel. They go in reverse, so the panel never outlives
    // what it refers to.
    EditorTimelineTest() : rig(test::sampleTimeline()), timeline(*rig.editor), panel(timeline) {
        // The tests use fixed pixel positions, one of them at x 1710, so a narrower panel could
        // put them outside the lanes.
        panel.resize(1720, 600);
        panel.show();
        // Connected after show(), so layouts made inside that call are not counted. The tests
        // compare with a count taken just before the step they check.
        QObject::connect(panel.lanes(), &TimelineLanesCanvas::laidOut, [this] { ++layouts; });
    }

    // The reference points into the current document, so the tests look a clip up again after an
    // edit. An unknown id throws, which fails the test and names the id.
    const TimelineClip& clip(const std::string& id) const {
        for (const TimelineClip& c : timeline.document().clips()) {
            if (c.id == id) return c;
        }
        throw std::out_of_range(id);
    }
    double laneTop(const std::string& trackId) const { return panel.lanes()->trackLaneRect(trackId)->top(); }

    test::EditorRig rig;
    EditorTimeline timeline;
    TimelinePanel panel;
    int layouts = 0;  // the tile layouts of the lanes so far
};

TEST_F(EditorTimelineTest, ATileDraggedToAnotherTrackLandsOnceAndUndoesInOneStep) {
    const TimelineDocument before = timeline.document();
    // The title (V2, 1000..5000) grabbed 1 s after its start, released over V1 past the image.
    test::dragMouse(panel.lanes(), QPointF(200, laneTop("v2") + 40), QPointF(1710, laneTop("v1") + 40));
    // The whole drag, previews included, makes one step of history.
    ASSERT_EQ(rig.session->undoStack().size(), 1u);
    EXPECT_EQ(clip("title").trackId, "v1");
    // The press at 200 px is 2000 ms, 1000 ms into the title. The release at 17100 ms therefore
    // asks for 16100, which lies 100 ms from the image's end, just within reach.
    EXPECT_EQ(clip("title").atMs, 16000);  // 17.1 s less the grab, pulled onto the image’s end
    EXPECT_EQ(timeline.selectedClipId(), "title");
    EXPECT_FALSE(timeline.dropPreview());
    timeline.undoEdit();
    EXPECT_EQ(timeline.document(), before);
}

TEST_F(EditorTimelineTest, ADropOnANewTrackZoneAddsTheTrackWithTheItem) {
    const TimelineDragItem music = dragItemForClip(clip("music"));
    // A point 10 px above the bottom of the rows lies in the audio zone. The drop is at 300 px
    // with no grab offset, hence 3000 ms.
    panel.lanes()->dropAt(music, QPointF(300, panel.lanes()->rows().totalHeight - 10));
    const TimelineTrack& added = timeline.document().tracks()[timeline.document().tracks().size() - 1];
    EXPECT_EQ(added.label, "A3");
    EXPECT_EQ(clip("music").trackId, added.id);
    EXPECT_EQ(clip("music").atMs, 3000);
    // Adding the track and moving the clip onto it are undone together.
    EXPECT_EQ(rig.session->undoStack().size(), 1u);
    const TimelineDocument missingItem = timeline.document();
    // The asset is not in the document, so the edit is refused as a whole: no empty track stays
    // behind and the user gets the general message.
    panel.lanes()->dropAt(dragItemForAsset(test::asset("gone", 1000)), QPointF(300, 10));  // video zone
    EXPECT_EQ(timeline.document(), missingItem);
    EXPECT_EQ(rig.editor->statusMessage(), EditorController::kGenericRefusal);
}

TEST_F(EditorTimelineTest, HeadersToolbarAndHeightsGoThroughTheEditor) {
    panel.headers()->headerFor("a1")->muteButton()->click();
    EXPECT_TRUE(trackById(timeline.document(), "a1").muted);
    panel.toolbar()->button(ToolbarAction::closeAllGaps)->click();
    EXPECT_EQ(rig.editor->statusMessage(), QStringLiteral("Aucun vide à fermer dans ce montage."));
    // Closing gaps found nothing to do and left no step, so the one step here is the mute, and the
    // undo below takes that back.
    EXPECT_EQ(rig.session->undoStack().size(), 1u);
    panel.toolbar()->button(ToolbarAction::undo)->click();
    EXPECT_FALSE(trackById(timeline.document(), "a1").muted);

    // The wanted 400 is held at 160, and the lanes must show the same height as the editor
    // reports.
    timeline.setTrackHeight("v1", 400);
    EXPECT_DOUBLE_EQ(timeline.trackHeightFor("v1"), 160);
    EXPECT_DOUBLE_EQ(panel.lanes()->trackLaneRect("v1")->height(), 160);

    // An export blocks what would edit the document, while the view can still be fitted.
    rig.editor->setExporting(true);
    EXPECT_FALSE(panel.headers()->headerFor("a1")->muteButton()->isEnabled());
    EXPECT_FALSE(panel.toolbar()->button(ToolbarAction::razorTool)->isEnabled());
    EXPECT_TRUE(panel.toolbar()->button(ToolbarAction::fit)->isEnabled());
    const TimelineDragItem music = dragItemForClip(clip("music"));
    panel.lanes()->dropAt(music, QPointF(300, laneTop("a2") + 30));
    EXPECT_EQ(clip("music").trackId, "a1");  // nothing lands while an export runs
}

TEST_F(EditorTimelineTest, ATrimKeepsWhatChangedInTheClipWhileTheDragRan) {
    // The rectangle is a copy from before the drag, so the move and the release use the same base
    // although the tile changes meanwhile. A point 2 px inside the right edge grabs the trim
    // handle.
    const QRectF title = *panel.lanes()->tileRect("title");
    const QPointF handle(title.right() - 2, title.center().y());
    test::sendMouse(panel.lanes(), QEvent::MouseButtonPress, handle, Qt::LeftButton);
    test::sendMouse(panel.lanes(), QEvent::MouseMove, handle - QPointF(100, 0), Qt::LeftButton);
    // The inspector changes the text while the handle is held.
    rig.editor->applyClipChange(copyClipWith(clip("title"), ClipChanges{.text = "Au revoir"}));
    test::sendMouse(panel.lanes(), QEvent::MouseButtonRelease, handle - QPointF(100, 0), Qt::LeftButton);
    // The release has to trim the clip as it is then. Writing back a copy taken at the press would
    // lose the new text.
    EXPECT_EQ(clip("title").text, "Au revoir");
    EXPECT_LT(clip("title").endMs, 4000);
    EXPECT_EQ(clip("title").atMs, 1000);
    // The text and the trim are separate edits, so there are two steps.
    EXPECT_EQ(rig.session->undoStack().size(), 2u);
}

TEST_F(EditorTimelineTest, PlaybackMovesOnlyThePlayheadLine) {
    const int layoutsBefore = layouts;
    const QColor playheadRed(255, 82, 82);
    // Three seconds of playback: the playhead advances as the transport's 33 ms tick moves it.
    for (std::int64_t ms = 0; ms <= 3000; ms += kTickMs) {
        rig.editor->preview().setPosition(ms);
        rig.editor->preview().refreshPreview();
    }
    EXPECT_EQ(layouts, layoutsBefore);
    const QImage shown = panel.lanes()->grab().toImage();
    // 2970 ms at 100 px/s is column 297.
    const int x = static_cast<int>(std::lround(2970 * panel.lanes()->pps() / 1000.0));
    EXPECT_EQ(shown.pixelColor(x, 5), playheadRed);
    // Playback began at 0, so a line left in the first column would mean the old place was not
    // repainted.
    EXPECT_NE(shown.pixelColor(0, 5), playheadRed);
}

TEST_F(EditorTimelineTest, OnlyChangesOfTheDocumentOrTheRowsLayTheTilesOut) {
    // Both rectangles are read before any case runs. The first case moves the title only, so the
    // city's rectangle still fits for the trim.
    const QRectF city = *panel.lanes()->tileRect("city");
    const QRectF title = *panel.lanes()->tileRect("title");
    // The cases share one editor and run in order: the undo takes back the trim before it. The
    // number is how many layouts the change may cause, and more than one for a single change fails
    // as well.
    const struct {
        const char* change;
        std::function<void()> make;
        int layouts;
    } cases[] = {
        {"a tile moved",
         [&] { test::dragMouse(panel.lanes(), title.center(), title.center() + QPointF(80, 0)); }, 1},
        {"a trim",
         [&] {
             test::dragMouse(panel.lanes(), {city.right() - 2, city.center().y()}, city.center());
         },
         1},
        {"an undo", [&] { timeline.undoEdit(); }, 1},
        {"a selection", [&] { timeline.selectClip("beach"); }, 0},
        {"a tool", [&] { timeline.setTimelineTool(TimelineTool::razor); }, 0},
        {"a drop preview",
         [&] {
             timeline.setDropPreview(DropPreview{"logo", 4000});
         },
         0},
        {"a status message", [&] { rig.editor->setEditorStatus(QStringLiteral("Enregistré")); }, 0},
        {"a track height", [&] { timeline.setTrackHeight("v1", 120); }, 1},
    };
    for (const auto& c : cases) {
        const int layoutsBefore = layouts;
        c.make();
        EXPECT_EQ(layouts - layoutsBefore, c.layouts) << c.change;
    }
    EXPECT_EQ(rig.session->undoStack().size(), 1u);  // the move; the trim was undone
}

}  // namespace
}  // namespace kavro
