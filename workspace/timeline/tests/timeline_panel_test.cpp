/*
 * Drives a real panel over a fake editor with synthetic mouse and wheel events, then checks the
 * document, the undo steps and the notices. Events go through QApplication::sendEvent, which
 * returns after the widget has handled them, so checks can follow a gesture directly. Positions
 * are in lane pixels, and at the starting scale of 100 px/s one pixel is 10 ms. An edit that makes
 * the montage longer or shorter can change that scale. The number of undo steps proves that a
 * gesture makes one edit and that a refusal makes none.
 */
#include "workspace/timeline/timeline_panel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <algorithm>

#include "platform/testing/test_application_environment.h"
#include "sample_timeline.h"
#include "workspace/timeline/timeline_lanes_canvas.h"
#include "workspace/timeline/timeline_ruler.h"
#include "workspace/timeline/timeline_toolbar.h"
#include "workspace/timeline/track_headers.h"

// Widgets need a QApplication; a core application object would not be enough for the panel built
// by each test.
KAVRO_QT_TEST_APPLICATION(QApplication);

namespace kavro {
namespace {

using test::FakeTimelineEditor;

// Throws on an unknown id, so a clip that vanished by mistake fails the test instead of being read
// through a null pointer.
const TimelineClip& clipOf(const TimelineDocument& document, const std::string& id) {
    for (const TimelineClip& clip : document.clips()) {
        if (clip.id == id) return clip;
    }
    throw std::out_of_range(id);
}

// The clips of that media item on that track, by their start.
std::vector<std::int64_t> startsOf(const TimelineDocument& document, const std::string& assetId,
                                   const std::string& trackId) {
    std::vector<std::int64_t> starts;
    for (const TimelineClip& clip : document.clips()) {
        if (clip.assetId == assetId && clip.trackId == trackId) starts.push_back(clip.atMs);
    }
    // Sorting keeps the comparison independent of where a cut or a drop puts the new clip in the
    // document's list.
    std::sort(starts.begin(), starts.end());
    return starts;
}

class TimelinePanelTest : public ::testing::Test {
protected:
    TimelinePanelTest() : editor(test::sampleTimeline()), panel(editor) {
        panel.resize(1720, 600);  // usable width 1600; the montage lasts 16 s: 100 px/s
        panel.show();
        lanes = panel.lanes();
        // Replaces the popup, so no test waits for a user. Each menu is recorded, then menuChoice
        // is returned as the chosen value; while it is empty, the menu counts as dismissed. The
        // choice stays set until a test changes it.
        lanes->setMenuPresenter([this](const std::vector<TimelineMenuEntry>& entries, QPoint) {
            shownMenus.push_back(entries);
            return menuChoice;
        });
    }

    // Both helpers dereference an optional, so the clip must have a tile and the track a lane.
    QPointF tileCentre(const std::string& id) const { return lanes->tileRect(id)->center(); }
    double laneTop(const std::string& trackId) const { return lanes->trackLaneRect(trackId)->top(); }

    FakeTimelineEditor editor;
    TimelinePanel panel;
    TimelineLanesCanvas* lanes = nullptr;
    std::vector<std::vector<TimelineMenuEntry>> shownMenus;
    std::optional<std::string> menuChoice;
};

TEST_F(TimelinePanelTest, LaysOutTheMontageFittedToTheWidth) {
    EXPECT_DOUBLE_EQ(panel.metrics().pps, 100);
    // The beach starts at 5500 ms and lasts 5000, hence 550 and 500 px. Its 76 px row leaves 66
    // after an inset of 5 on both sides.
    EXPECT_EQ(*lanes->tileRect("beach"), QRectF(550, laneTop("v1") + 5, 500, 66));
    // Zone, V2, V1, V1's linked audio lane (V2 holds only text), A2? no: A1, A2, zone.
    EXPECT_DOUBLE_EQ(lanes->rows().totalHeight, 24 + 76 * 5 + 24);
    EXPECT_LT(laneTop("v2"), laneTop("v1"));
}

TEST_F(TimelinePanelTest, ATileDraggedToAnotherTrackAndTimeLandsOnceAndUndoesInOneStep) {
    // With magnetism on, the landing time could be pulled to a nearby edge, and the exact 17000
    // below would no longer follow from the pointer alone.
    editor.setMagnetism(false);
    const TimelineDocument before = editor.document();
    const QPointF from(1350, laneTop("v1") + 40);  // the image at 13 s, grabbed 500 ms after its start
    // The grab point stays under the pointer: 1750 px is 17500 ms, less the 500 ms between the
    // clip's start and the grab.
    test::dragMouse(lanes, from, QPointF(1750, laneTop("v2") + 40));
    EXPECT_EQ(clipOf(editor.document(), "logo").trackId, "v2");
    EXPECT_EQ(clipOf(editor.document(), "logo").atMs, 17000);
    // The four moves of the drag change just the preview; the release makes the edit.
    EXPECT_EQ(editor.undo.size(), 1u);
    EXPECT_FALSE(editor.dropPreview());
    EXPECT_EQ(editor.selectedClipId(), "logo");
    // One undo must bring back both the track and the time.
    editor.undoEdit();
    EXPECT_EQ(editor.document(), before);
}

TEST_F(TimelinePanelTest, DropsFollowTheLanesRules) {
    const TimelineDragItem music = dragItemForAsset(test::asset("s-music", 60000, ClipKind::audio));
    const TimelineDragItem picture = dragItemForAsset(test::asset("p-logo", 5000, ClipKind::image));
    lanes->dragMoveAt(music, QPointF(500, laneTop("v1") + 30));
    EXPECT_FALSE(editor.dropPreview());  // audio is refused by a video lane
    // Unlike the audio above, an image may go on a video lane. 1705 px is 17050 ms, past the end
    // of the montage.
    lanes->dragMoveAt(picture, QPointF(1705, laneTop("v1") + 30));
    ASSERT_TRUE(editor.dropPreview());
    EXPECT_EQ(editor.dropPreview()->ms, 17050);  // no edge within 10 px
    lanes->dragLeave();
    EXPECT_FALSE(editor.dropPreview());
    lanes->dropAt(music, QPointF(250, laneTop("a2") + 30));
    lanes->dropAt(music, QPointF(250, 10));  // the video zone refuses audio
    // Read before the next drop, which turns its 250 px into a time at this scale and may itself
    // change the scale.
    const double zonePps = lanes->pps();     // the first drop made the montage longer
    lanes->dropAt(music, QPointF(250, lanes->rows().totalHeight - 10));  // the audio zone takes it
    TimelineTrack locked = trackById(editor.document(), "a2");
    locked.locked = true;
    ASSERT_TRUE(applyTrackChange(editor, locked));
    lanes->dropAt(music, QPointF(250, laneTop("a2") + 30));  // nothing onto a locked track
    const TimelineDocument& after = editor.document();
    // Four tracks and the one created by the drop on the audio zone; the refused drop on the video
    // zone created none.
    ASSERT_EQ(after.tracks().size(), 5u);
    // The new track's id is taken from the document, since the test cannot know it beforehand.
    const std::string added = after.tracks()[4].id;
    EXPECT_EQ(after.tracks()[4].kind, TrackKind::audio);
    // A single start shows that the drop after the lock added nothing.
    EXPECT_EQ(startsOf(after, "s-music", "a2"), std::vector<std::int64_t>{2500});
    EXPECT_EQ(startsOf(after, "s-music", added), std::vector<std::int64_t>{pxToMs(250, zonePps)});
    // Creating the track and placing its clip count as one edit.
    EXPECT_EQ(editor.undo.size(), 3u);  // two drops and the lock
}

TEST_F(TimelinePanelTest, RegistersItsLanesAndZonesForFilesDroppedFromTheDesktop) {
    const auto at = [this](double x, double y, ClipKind kind) {
        // Drops from the desktop are looked up in screen coordinates, so the lane position is
        // converted first.
        return editor.dropAreas().dropTargetAt(editor.document(), lanes->mapToGlobal(QPointF(x, y)), kind);
    };
    EXPECT_EQ(at(250, laneTop("v2") + 30, ClipKind::video), (MediaDropTarget{"v2", 2500, false}));
    EXPECT_EQ(at(250, laneTop("a1") + 30, ClipKind::audio), (MediaDropTarget{"a1", 2500, false}));
    // Over a zone there is no track yet: the id is empty and the last flag asks for a new one.
    EXPECT_EQ(at(250, 10, ClipKind::image), (MediaDropTarget{std::nullopt, 2500, true}));
    EXPECT_EQ(at(250, lanes->rows().totalHeight - 10, ClipKind::audio),
              (MediaDropTarget{std::nullopt, 2500, true}));
    EXPECT_FALSE(at(250, laneTop("a1") + 30, ClipKind::video));  // a video file finds no video lane there
    TimelineTrack locked = trackById(editor.document(), "v2");
    locked.locked = true;
    ASSERT_TRUE(applyTrackChange(editor, locked));
    // The same point on V2 was a valid target before the lock.
    EXPECT_FALSE(at(250, laneTop("v2") + 30, ClipKind::video));
}

TEST_F(TimelinePanelTest, TrimsAtEachEdgeSnapToFramesAndMakeOneEditEach) {
    const QRectF beach = *lanes->tileRect("beach");
    // The press is 2 px inside the edge, within reach of the trim handle, and below the tile's
    // middle, away from the fade handles near its top. The 100 px of movement are 1000 ms.
    test::dragMouse(lanes, QPointF(beach.right() - 2, beach.center().y() + 15),
                    QPointF(beach.right() + 98, beach.center().y() + 15));
    EXPECT_EQ(clipOf(editor.document(), "beach").endMs, 6000);  // +1000 ms
    const QRectF city = *lanes->tileRect("city");
    test::dragMouse(lanes, QPointF(city.left() + 2, city.center().y() + 15),
                    QPointF(city.left() + 52, city.center().y() + 15));
    // A trim at the start moves the source start and the timeline start by the same 500 ms, so the
    // clip's end stays at 6000 and the overlap with the beach is kept.
    const TimelineClip trimmed = clipOf(editor.document(), "city");
    EXPECT_EQ(trimmed.startMs, 500);
    EXPECT_EQ(trimmed.atMs, 500);
    EXPECT_EQ(clipTimelineEnd(trimmed), 6000);
    EXPECT_EQ(editor.undo.size(), 2u);

    editor.setTimelineTool(TimelineTool::ripple);
    const QRectF music = *lanes->tileRect("music");
    // Five pixels are 50 ms, one and a half frames of about 33.3 ms. The new end goes to a whole
    // frame, 14066.7 ms, stored as 14067.
    test::dragMouse(lanes, QPointF(music.right() - 2, music.center().y() + 15),
                    QPointF(music.right() + 3, music.center().y() + 15));
    EXPECT_EQ(clipOf(editor.document(), "music").endMs, 14067);  // two frames
    EXPECT_EQ(editor.undo.size(), 3u);
}

TEST_F(TimelinePanelTest, FadeHandlesDragAndDoubleClick) {
    const QRectF city = *lanes->tileRect("city");
    // The handle lies just past the inner end of the fade: 800 ms are 80 px, and 6 more reach its
    // middle. For a fade out the same sum runs back from the right edge.
    const QPointF grip(city.left() + 80 + 6, city.top() + 8);  // an 800-ms fade in at 100 px/s
    test::dragMouse(lanes, grip, grip + QPointF(30, 0));
    EXPECT_EQ(clipOf(editor.document(), "city").fadeInMs, 1100);
    EXPECT_EQ(editor.undo.size(), 1u);
    const QRectF music = *lanes->tileRect("music");
    const QPointF outGrip(music.right() - 200 - 6, music.top() + 8);
    test::dragMouse(lanes, outGrip, outGrip + QPointF(-30, 0));
    EXPECT_EQ(clipOf(editor.document(), "music").fadeOutMs, 2300);
    // The handle followed the drag, so the double click goes 30 px further left. It sets the fade
    // to zero as an edit of its own, the third here.
    test::sendMouse(lanes, QEvent::MouseButtonDblClick, outGrip - QPointF(30, 0), Qt::LeftButton);
    EXPECT_EQ(clipOf(editor.document(), "music").fadeOutMs, 0);
    EXPECT_EQ(editor.undo.size(), 3u);
}

TEST_F(TimelinePanelTest, HoverTextsOfFadeHandlesAndTransitionBadges) {
    const QRectF city = *lanes->tileRect("city");
    EXPECT_EQ(lanes->hoverTextAt(QPointF(city.left() + 86, city.top() + 8)),
              "Entrée · 0.80 s — glisser pour régler, double-clic pour supprimer");
    const QRectF beach = *lanes->tileRect("beach");
    // The badge sits at the start of the clip that carries the transition; 60 px further along the
    // same tile there is no text.
    EXPECT_EQ(lanes->hoverTextAt(QPointF(beach.left() + 60, beach.bottom() - 5)), "");
    EXPECT_EQ(lanes->hoverTextAt(QPointF(beach.left() + 9, beach.bottom() - 5)),
              "Transition dissolve · 500 ms");
}

TEST_F(TimelinePanelTest, RazorAndSlipToolsHandTheirGesturesToTheEditCore) {
    editor.setTimelineTool(TimelineTool::razor);
    // This press falls on the city at 3000 ms, the next one on the image at 14000 ms.
    test::click(lanes, QPointF(300, laneTop("v1") + 40));
    test::click(lanes, QPointF(1400, laneTop("v1") + 40), Qt::LeftButton, Qt::ShiftModifier);
    // The city carries a transition with the beach: its cut is refused with the edit's message.
    EXPECT_EQ(editor.notices, std::vector<std::string>{"Retirez la transition avant de scinder ces clips."});
    EXPECT_EQ(startsOf(editor.document(), "v-city", "v1"), std::vector<std::int64_t>{0});
    EXPECT_EQ(startsOf(editor.document(), "p-logo", "v1"), (std::vector<std::int64_t>{13000, 14000}));
    editor.setTimelineTool(TimelineTool::slip);
    // Saved before the drag, since slipping changes which part of the source is shown: 10 px to
    // the right add 100 ms to the source start.
    const std::int64_t beachStart = clipOf(editor.document(), "beach").startMs;
    test::dragMouse(lanes, QPointF(700, laneTop("v1") + 40), QPointF(710, laneTop("v1") + 40));
    EXPECT_EQ(clipOf(editor.document(), "beach").startMs, beachStart + 100);
    // One cut and one slip; the refused cut left no undo step.
    EXPECT_EQ(editor.undo.size(), 2u);
}

// The razor's line sits exactly under the pointer, unsnapped, where the tap cuts; another tool drops it.
TEST_F(TimelinePanelTest, RazorLineFollowsThePointerAndGoesWithTheTool) {
    const QPointF point(1451.5, laneTop("v1") + 40);  // 1515 ms into the image, between frames
    // Reads the rendered pixel in the column under the pointer, as the line is painted on the
    // canvas and is not a widget to look up. The first check proves that this pixel is not white
    // beforehand.
    const auto lineShown = [&] {
        return lanes->grab().toImage().pixelColor(1451, int(point.y())) == Qt::white;
    };
    EXPECT_FALSE(lineShown());
    editor.setTimelineTool(TimelineTool::razor);
    // A move without a button: the line must follow a hovering pointer, not just a drag.
    test::sendMouse(lanes, QEvent::MouseMove, point, Qt::NoButton);
    EXPECT_TRUE(lineShown());
    test::click(lanes, point);
    EXPECT_EQ(startsOf(editor.document(), "p-logo", "v1"), (std::vector<std::int64_t>{13000, 14515}));
    // Changing the tool has to repaint the lanes by itself, as no mouse event follows before the
    // check.
    editor.setTimelineTool(TimelineTool::select);
    EXPECT_FALSE(lineShown());
}

TEST_F(TimelinePanelTest, AGapIsSelectedAndClosedFromItsMenu) {
    const double y = laneTop("v1") + 40;
    menuChoice = "one";
    // 1200 px is 12000 ms, between the beach's end at 10500 and the image at 13000: the 2.50 s of
    // the label. The music runs to 14000 and blocks the closing.
    test::click(lanes, QPointF(1200, y), Qt::RightButton);
    ASSERT_EQ(shownMenus.size(), 1u);
    EXPECT_EQ(shownMenus[0][0].label, "Supprimer ce vide (2.50 s)");
    EXPECT_EQ(editor.notices.back(),
              "Un clip d’une autre piste occupe ce vide : déplacez-le avant de supprimer le vide.");
    // Once the music no longer reaches into it, the gap closes.
    ASSERT_TRUE(applyClipChange(
        editor, copyClipWith(clipOf(editor.document(), "music"), ClipChanges{.endMs = 10000})));
    test::click(lanes, QPointF(1200, y), Qt::RightButton);
    // The image moves left by the whole gap, 13000 - 2500, and now touches the beach.
    EXPECT_EQ(clipOf(editor.document(), "logo").atMs, 10500);
    EXPECT_EQ(editor.undo.size(), 2u);

    test::click(lanes, QPointF(50, laneTop("v2") + 40));  // before the title
    // A left click on empty lane space selects the gap and opens no menu.
    EXPECT_EQ(editor.selectedGap(), (TimelineGap{"v2", 0, 1000}));
    menuChoice = "all";
    test::click(lanes, QPointF(50, laneTop("v2") + 40), Qt::RightButton);
    // City, beach and image now follow each other without a hole up to the end, so the sweep finds
    // nothing although V2 has an empty stretch.
    EXPECT_EQ(editor.undo.size(), 2u);  // every stretch is covered by some track
    EXPECT_TRUE(editor.selectedGap());  // a refused sweep leaves the selection
    EXPECT_EQ(editor.notices.back(), "Aucun vide à fermer dans ce montage.");
    test::click(lanes, QPointF(1800, y));  // after the last clip: no gap
    EXPECT_FALSE(editor.selectedGap());
}

TEST_F(TimelinePanelTest, ClipMenusForEachKindAndTheLinkedLane) {
    // Reads the latest menu and leaves the dividers out, so the lists hold just entries that can
    // be chosen.
    const auto values = [this] {
        std::vector<std::string> result;
        for (const auto& entry : shownMenus.back()) {
            if (entry.value) result.push_back(*entry.value + (entry.enabled ? "" : "(off)"));
        }
        return result;
    };
    using V = std::vector<std::string>;
    test::click(lanes, tileCentre("city"), Qt::RightButton);
    EXPECT_EQ(values(), (V{"split", "all", "unlink", "mute-only", "speed", "copy", "paste(off)", "delete"}));
    // A right click also selects the clip it lands on.
    EXPECT_EQ(editor.selectedClipId(), "city");
    test::click(lanes, tileCentre("music"), Qt::RightButton);
    EXPECT_EQ(values(), (V{"split", "all", "speed", "copy", "paste(off)", "delete"}));
    test::click(lanes, tileCentre("title"), Qt::RightButton);
    EXPECT_EQ(values(), (V{"split", "all", "copy", "paste(off)", "delete"}));
    menuChoice = "copy";
    test::click(lanes, tileCentre("logo"), Qt::RightButton);
    EXPECT_EQ(values(), (V{"split", "all", "copy", "paste(off)", "delete"}));
    // Copying stores the clip's effects without an edit; that is why paste is on in the next menu.
    EXPECT_EQ(editor.copiedEffects()->id, "logo");

    // The linked audio lane of V1 sits under the video rows; its last entry only mutes.
    const TimelineRow* linked = nullptr;
    // The linked lane has no track id of its own here, so its row is found by kind. V1 alone has
    // one, as V2 holds only text.
    for (const TimelineRow& row : lanes->rows().rows) {
        if (row.kind == TimelineRowKind::linkedAudio) linked = &row;
    }
    ASSERT_NE(linked, nullptr);
    menuChoice = "delete";
    test::click(lanes, QPointF(300, linked->top + 30), Qt::RightButton);
    EXPECT_EQ(values(), (V{"split", "all", "unlink", "speed", "copy", "paste", "delete"}));
    EXPECT_EQ(shownMenus.back().back().label, "Supprimer seulement le son");
    // Deleting on the linked lane keeps the video clip and sets its volume to zero.
    EXPECT_DOUBLE_EQ(clipOf(editor.document(), "city").volume, 0);
    EXPECT_EQ(editor.undo.size(), 1u);

    editor.editingAllowed = false;
    test::click(lanes, tileCentre("beach"), Qt::RightButton);
    // Paste is off again although effects are still stored: the editing gate comes before the
    // clipboard.
    EXPECT_EQ(values(), (V{"split(off)", "all(off)", "unlink(off)", "mute-only(off)", "speed(off)",
                           "copy(off)", "paste(off)", "delete(off)"}));
}

TEST_F(TimelinePanelTest, SplitAndDeleteFromTheMenuAndTheToolbarAreOneEditEach) {
    // The playhead at 3000 lies inside both the title, 1000..5000, and the music, 0..14000, so it
    // serves the toolbar cut and the menu cut.
    editor.setPlayhead(3000);
    // The toolbar cuts the selected clip; without one it says what to select.
    panel.toolbar()->button(ToolbarAction::split)->click();
    EXPECT_EQ(
        editor.notices.back(),
        "Sélectionnez d’abord une vidéo dans la timeline, puis placez la tête de lecture à l’intérieur du "
        "clip.");
    test::click(lanes, tileCentre("title"));
    panel.toolbar()->button(ToolbarAction::split)->click();
    // The first part keeps the old id and now ends at the playhead; the second part is a new clip.
    EXPECT_EQ(clipTimelineEnd(clipOf(editor.document(), "title")), 3000);

    // The menu acts on the clip it was opened on.
    menuChoice = "split";
    test::click(lanes, tileCentre("music"), Qt::RightButton);
    EXPECT_EQ(clipTimelineEnd(clipOf(editor.document(), "music")), 3000);
    menuChoice = "delete";
    test::click(lanes, tileCentre("logo"), Qt::RightButton);
    EXPECT_EQ(findById(editor.document().clips(), "logo"), nullptr);
    // Two cuts and one removal; the toolbar click without a selection gave a notice and no edit.
    EXPECT_EQ(editor.undo.size(), 3u);
}

TEST_F(TimelinePanelTest, TrackHeadersToggleMuteHideAndLockAsOneEditEach) {
    TrackHeader* header = panel.headers()->headerFor("v1");
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->muteButton()->toolTip(), "Couper le son");
    header->muteButton()->click();
    EXPECT_TRUE(trackById(editor.document(), "v1").muted);
    QApplication::processEvents();
    // The header is looked up again after an edit, so the test does not depend on the old widget
    // outliving the change.
    header = panel.headers()->headerFor("v1");
    // The text names what the next click will do, not the current state.
    EXPECT_EQ(header->muteButton()->toolTip(), "Activer le son");
    header->hideButton()->click();
    header = panel.headers()->headerFor("v1");
    header->lockButton()->click();
    const TimelineTrack& track = trackById(editor.document(), "v1");
    EXPECT_TRUE(track.muted && track.hidden && track.locked);
    EXPECT_EQ(editor.undo.size(), 3u);
    EXPECT_EQ(panel.headers()->headerFor("a1")->hideButton(), nullptr);  // audio tracks cannot be hidden
    editor.undoEdit();
    // The last edit was the lock, so one undo lifts it.
    EXPECT_FALSE(trackById(editor.document(), "v1").locked);
}

TEST_F(TimelinePanelTest, TrackMenuAsksBeforeRemovingATrackWithClips) {
    std::vector<QString> asked;
    TrackHeader* header = panel.headers()->headerFor("v1");
    // Stands in for the popup and chooses the removal if it is enabled, as a user would.
    header->menus = [](const std::vector<TimelineMenuEntry>& entries, QPoint) {
        return entries[0].enabled ? std::optional<std::string>("remove") : std::nullopt;
    };
    // Records the question and answers no, so the track with clips must stay and the undo list
    // must stay empty.
    header->confirmDelete = [&asked](const QString& text) {
        asked.push_back(text);
        return false;
    };
    test::click(header, QPointF(60, 10), Qt::RightButton);
    EXPECT_EQ(asked, (std::vector<QString>{
                         "3 clip(s) seront retirés du montage. Les fichiers originaux sont conservés."}));
    EXPECT_EQ(editor.undo.size(), 0u);
    TrackHeader* empty = panel.headers()->headerFor("a2");
    empty->menus = header->menus;
    empty->confirmDelete = header->confirmDelete;
    test::click(empty, QPointF(60, 10), Qt::RightButton);
    EXPECT_EQ(asked.size(), 1u);  // an empty track goes without asking
    // The lookup throws once the track is gone, although the answer to any question would still
    // have been no.
    EXPECT_THROW(trackById(editor.document(), "a2"), std::out_of_range);
}

TEST_F(TimelinePanelTest, HeaderLabelMovesOntoTheButtonsLineBelowFiftyEightPixels) {
    EXPECT_TRUE(panel.headers()->headerFor("v1")->labelOnOwnLine());
    // One pixel under the threshold is enough to move the label.
    editor.setTrackHeight("v1", 57);
    EXPECT_FALSE(panel.headers()->headerFor("v1")->labelOnOwnLine());
    editor.setTrackHeight("v1", 500);
    // A height of 500 is cut down to 160, the tallest a row may get.
    EXPECT_DOUBLE_EQ(lanes->trackLaneRect("v1")->height(), 160);
}

TEST_F(TimelinePanelTest, ResizeStripsSetTheRowAndTheLinkedLaneHeights) {
    TrackHeader* header = panel.headers()->headerFor("v1");
    // The strip is at the bottom of the 76 px header: a press at 74 and 30 px down give 76 + 30 =
    // 106.
    test::dragMouse(header, QPointF(60, 74), QPointF(60, 104));
    EXPECT_DOUBLE_EQ(editor.trackHeightFor("v1"), 106);
    const auto linked = panel.headers()->findChildren<LinkedAudioLaneHeader*>();
    ASSERT_EQ(linked.size(), 1);
    // The drag asks for far more than the maximum, so the linked lane stops at 160. Its height has
    // a key of its own, apart from that of the video row.
    test::dragMouse(linked[0], QPointF(60, 73), QPointF(60, 400));
    EXPECT_DOUBLE_EQ(editor.trackHeightFor("v1-audio"), 160);
    EXPECT_DOUBLE_EQ(editor.trackHeightFor("v1"), 106);         // the video row keeps its height
    test::dragMouse(header, QPointF(60, 40), QPointF(60, 90));  // above the strip: no resize
    EXPECT_DOUBLE_EQ(editor.trackHeightFor("v1"), 106);
}

TEST_F(TimelinePanelTest, ToolbarZoomsInOutAndFits) {
    panel.toolbar()->button(ToolbarAction::zoomIn)->click();
    EXPECT_DOUBLE_EQ(panel.metrics().pps, 150);
    panel.toolbar()->button(ToolbarAction::zoomOut)->click();
    panel.toolbar()->button(ToolbarAction::zoomOut)->click();
    // A click multiplies or divides the scale by 1.5: 100, 150, 100, then 66.7 px/s.
    EXPECT_NEAR(panel.metrics().pps, 100 / 1.5, 1e-9);
    panel.toolbar()->button(ToolbarAction::fit)->click();
    // Fitting clears the chosen zoom instead of storing the fitted scale, so the panel goes back
    // to deriving it from the width.
    EXPECT_FALSE(panel.zoom());
    EXPECT_DOUBLE_EQ(panel.metrics().pps, 100);
}

TEST_F(TimelinePanelTest, ToolbarCentresThePlayheadWhenZooming) {
    editor.setPlayhead(12000);
    panel.toolbar()->button(ToolbarAction::zoomIn)->click();
    panel.toolbar()->button(ToolbarAction::zoomIn)->click();  // 225 px/s
    // At 100 * 1.5 * 1.5 = 225 px/s the playhead is at 2700 px; less half of the 1600 px of usable
    // width, the offset is 1900. The tolerance of 1 leaves room for rounding to whole pixels.
    EXPECT_NEAR(panel.horizontalOffset(), 12 * 225 - 800, 1);
}

TEST_F(TimelinePanelTest, ToolbarFollowsTheEditingGateAndNeverTakesTheFocus) {
    auto* undo = panel.toolbar()->button(ToolbarAction::undo);
    // Nothing has been edited yet, so there is nothing to undo.
    EXPECT_FALSE(undo->isEnabled());
    editor.setTimelineTool(TimelineTool::razor);
    // The button must follow a tool set on the editor, and the next click checks the other
    // direction.
    EXPECT_TRUE(panel.toolbar()->button(ToolbarAction::razorTool)->isChecked());
    panel.toolbar()->button(ToolbarAction::selectTool)->click();
    EXPECT_EQ(editor.timelineTool(), TimelineTool::select);
    panel.headers()->headerFor("v1")->muteButton()->click();
    EXPECT_TRUE(undo->isEnabled());
    undo->click();
    EXPECT_TRUE(panel.toolbar()->button(ToolbarAction::redo)->isEnabled());
    editor.editingAllowed = false;
    // Changing magnetism after closing the gate gives the toolbar a change to react to before its
    // buttons are checked.
    editor.setMagnetism(true);
    EXPECT_FALSE(panel.toolbar()->button(ToolbarAction::split)->isEnabled());
    // The undone edit could still be redone, so it is the gate that turns this button off.
    EXPECT_FALSE(panel.toolbar()->button(ToolbarAction::redo)->isEnabled());
    EXPECT_TRUE(panel.toolbar()->button(ToolbarAction::magnetism)->isEnabled());
    EXPECT_TRUE(panel.toolbar()->button(ToolbarAction::zoomIn)->isEnabled());
    panel.toolbar()->button(ToolbarAction::magnetism)->click();
    EXPECT_FALSE(editor.magnetism());
    EXPECT_EQ(panel.toolbar()->button(ToolbarAction::magnetism)->toolTip(), "Magnétisme désactivé");
    // Searches the whole panel, so the buttons of the track headers are held to the same rule: a
    // click must not take the keyboard focus away.
    for (QToolButton* button : panel.findChildren<QToolButton*>())
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
}

TEST_F(TimelinePanelTest, WheelZoomsWithAltAroundThePointerAndScrollsWithShift) {
    // Wheel events go to the parent of the lanes, whose coordinates stay fixed while the lanes
    // scroll beneath it.
    QWidget* viewport = lanes->parentWidget();
    test::sendWheel(viewport, QPointF(400, 50), QPoint(0, 120), Qt::AltModifier);  // wheel up: in
    EXPECT_DOUBLE_EQ(panel.metrics().pps, 120);
    // 400 px at 100 px/s is 4 s; at 120 px/s that time lies at 480 px, so the offset must be 80.
    EXPECT_NEAR(panel.horizontalOffset(), 4.0 * 120 - 400, 1);  // 4 s stays under the pointer
    // The movement arrives on the horizontal axis here and must still zoom in, from 120 to 144
    // px/s.
    test::sendWheel(viewport, QPointF(400, 50), QPoint(120, 0), Qt::AltModifier);  // X11's Alt+wheel up
    EXPECT_DOUBLE_EQ(panel.metrics().pps, 144);
    test::sendWheel(viewport, QPointF(400, 50), QPoint(0, -120), Qt::AltModifier);
    EXPECT_DOUBLE_EQ(panel.metrics().pps, 120);
    const double offset = panel.horizontalOffset();
    test::sendWheel(viewport, QPointF(400, 50), QPoint(0, -120), Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_DOUBLE_EQ(panel.metrics().pps, 120);  // Shift wins: a scroll, no zoom
    EXPECT_NEAR(panel.horizontalOffset(), offset + 120, 1);
}

TEST_F(TimelinePanelTest, RulerSeeksUnlessTheEditorIsBusy) {
    TimelineRuler* ruler = panel.ruler();
    // The ruler also spans the 120 px column on the left, so time zero is at x = 120 while the
    // offset is 0.
    test::click(ruler, QPointF(120 + 250, 10));
    EXPECT_EQ(editor.playheadMs(), 2500);
    panel.setHorizontalOffset(100);
    test::click(ruler, QPointF(120 + 250, 10));
    // The same point now means (250 + 100) px, or 3.5 s: the scroll offset is added before the
    // conversion.
    EXPECT_EQ(editor.playheadMs(), 3500);
    editor.busy = true;
    test::click(ruler, QPointF(120 + 10, 10));
    // The click would have moved the playhead to 1100 ms.
    EXPECT_EQ(editor.playheadMs(), 3500);
}

TEST_F(TimelinePanelTest, TransitionPresetsSetTheEdgeOfTheHalfTheyLandOn) {
    const QRectF city = *lanes->tileRect("city");
    // Nothing before the city: its start takes the default length as a fade.
    lanes->presetDropAt("dip", QPointF(city.center().x() - 1, city.center().y()));
    // The press lies 1 px left of the middle and so means the start; the old fade of 800 ms is
    // replaced, not kept.
    EXPECT_EQ(clipOf(editor.document(), "city").fadeInMs, 500);
    // The beach touches its end: the transition between them takes the preset's kind.
    lanes->presetDropAt("slide", QPointF(city.center().x() + 1, city.center().y()));
    // The transition is stored on the later clip, so a drop on the city's right half changes the
    // beach.
    EXPECT_EQ(clipOf(editor.document(), "beach").transition, (ClipTransition{"slide", 500}));
    EXPECT_EQ(editor.undo.size(), 2u);
    TimelineTrack locked = trackById(editor.document(), "v1");
    locked.locked = true;
    applyTrackChange(editor, locked);
    // Taken after the lock, which is an edit too, so the comparison covers the refused preset
    // alone.
    const TimelineDocument before = editor.document();
    lanes->presetDropAt("dip", city.center());  // a locked tile refuses presets
    EXPECT_EQ(editor.document(), before);
}

}  // namespace
}  // namespace kavro
