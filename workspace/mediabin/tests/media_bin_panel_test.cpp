// The panel offscreen over media made with lavfi. Thumbnails go through the media cache and a
// logging stand-in for the shipped ffmpeg (testing/fake_tool.sh), so decodes can be counted.
#include "workspace/mediabin/media_bin_panel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "document/tests/document_builders.h"
#include "media/cache/media_cache.h"
#include "media/testing/fake_tool_runs.h"
#include "media/testing/generated_media.h"
#include "media/testing/media_tool_children.h"
#include "platform/testing/qt_await.h"
#include "platform/testing/test_application_environment.h"
#include "workspace/editor/tests/editor_test_rig.h"
#include "workspace/mediabin/editor_media_cache.h"
#include "workspace/mediabin/media_bin_actions.h"
#include "workspace/mediabin/media_bin_dialogs.h"
#include "workspace/mediabin/media_bin_tile.h"
#include "workspace/mediabin/media_drag_item.h"
#include "workspace/mediabin/media_folder_row.h"
#include "workspace/mediabin/media_import.h"
#include "workspace/mediabin/media_thumbnail_view.h"
#include "workspace/mediabin/tests/fake_media_bin_host.h"
#include "workspace/mediabin/waveform_view.h"

// The tests build widgets, menus and dialogs, which Qt allows only under a full QApplication.
KAVRO_QT_TEST_APPLICATION(QApplication);

namespace kavro {
namespace {

using kavro::testing::processPendingEvents;
using kavro::testing::waitUntil;

// Where the screenshots go: $KAVRO_SCREENSHOT_DIR when set, else a folder of the test.
QString screenshotFolder(const QTemporaryDir& fallback) {
    // A variable set to nothing reads as empty and so counts as unset. The fallback is a temporary
    // folder that is deleted with its test, so screenshots outlive the run only when the variable
    // names a folder.
    const QString chosen = qEnvironmentVariable("KAVRO_SCREENSHOT_DIR");
    const QString folder = chosen.isEmpty() ? fallback.path() : chosen;
    QDir().mkpath(folder);
    return folder;
}

// Holds a project, a real media cache and a scripted host around one panel. A test calls
// openProject(), or sets rig itself and then calls showPanel(), queues the host's answers, acts on
// the widgets, calls settle() and reads the document back.
class MediaBinPanelTest : public ::testing::Test {
protected:
    void SetUp() override { qputenv("KAVRO_FAKE_TOOL_LOG", media.filePath("runs.log").toUtf8()); }
    // As when the editor closes: waiting decodes are refused and the running ones end and are heard
    // before the test goes, so no process or promise is left behind.
    void TearDown() override {
        // The order matters: closing first stops new decodes from starting, so the count of
        // unfinished runs can reach zero. The log variable is cleared last, when no child needs
        // it.
        cache.close();
        EXPECT_TRUE(waitUntil(
            [&] {
                return kavro::testing::unfinishedRuns(
                           kavro::testing::fakeToolRuns(media.filePath("runs.log"))) == 0;
            },
            60'000));
        // A logged end is the stand-in's last line: the process itself is heard ending after it.
        EXPECT_TRUE(kavro::testing::waitForMediaToolChildren());
        qunsetenv("KAVRO_FAKE_TOOL_LOG");
    }

    // clip.mp4 (v1, used by two clips), tone.wav (s1), still.png (i1), a video whose file is gone
    // (x1, used by one clip), and the folder "Rushes" holding one more clip (r1).
    void openProject() {
        // The lengths here are in seconds and those of the assets below in milliseconds: 2.0
        // becomes 2000 and 1.0 becomes 1000.
        const QString clip = kavro::testing::makeVideoWithSound(media.path(), "clip.mp4", 2.0);
        const QString tone = kavro::testing::makeTone(media.path(), "tone.wav", 2.0);
        const QString still = kavro::testing::makeStillImage(media.path(), "still.png");
        const QString rush = kavro::testing::makeVideoWithoutSound(media.path(), "rush.mp4", 1.0);
        test::DocumentParts parts;
        parts.assets = {ProjectAsset{"v1", "Plage au coucher du soleil.mp4", "", 2000, ClipKind::video},
                        ProjectAsset{"s1", "Ambiance mer.wav", "", 2000, ClipKind::audio},
                        ProjectAsset{"i1", "Logo.png", "", 216'000'000, ClipKind::image},
                        ProjectAsset{"x1", "Interview perdue.mp4", "", 9000, ClipKind::video},
                        ProjectAsset{"r1", "Rush 1.mp4", "f1", 1000, ClipKind::video}};
        // The clips lie end to end without overlap: c1 covers 0 to 2000, c2 2000 to 4000 and c3
        // 4000 to 7000.
        parts.clips = {test::clip("c1", "v1", 0, 2000), test::clip("c2", "v1", 2000, 2000),
                       test::clip("c3", "x1", 4000, 3000)};
        parts.folders = {MediaFolder{"f1", "Rushes", ""}};
        rig = std::make_unique<test::EditorRig>(parts.build());
        // The paths are given to the session, not to the document, and before the panel is built,
        // so its first tiles already know their files.
        rig->session->setMediaPath("v1", clip);
        rig->session->setMediaPath("s1", tone);
        rig->session->setMediaPath("i1", still);
        rig->session->setMediaPath("r1", rush);
        // A path is set but no file is ever made there. That is the missing media case, which
        // differs from an item with no path at all.
        rig->session->setMediaPath("x1", media.filePath("moved-away.mp4"));
        showPanel();
    }
    void showPanel() {
        // The rig must exist by now, since the panel takes its editor by reference. On a second
        // call the new panel is built before the old one is destroyed, so for a moment both use
        // the same cache and host.
        panel = std::make_unique<MediaBinPanel>(*rig->editor, &cache, host);
        panel->resize(300, 640);
        panel->show();
        processPendingEvents();
    }

    EditorController& editor() { return *rig->editor; }
    const TimelineDocument& document() { return rig->session->document(); }
    // Lets the deferred rebuild run.
    void settle() {
        // Events run first so that queued changes reach the panel, then the rebuild is forced
        // instead of waited for. Tiles and rows may be replaced here, so look them up again with
        // tile() and row() rather than keep a pointer across this call.
        processPendingEvents();
        panel->rebuildNow();
    }
    // Null when the item has no tile in the folder now open, even if the document still holds it.
    // The list's entries can themselves be null once their widget is gone, hence the check before
    // each use.
    MediaBinTile* tile(const std::string& id) {
        for (const auto& t : panel->tiles()) {
            if (t && t->item().id == id) return t.data();
        }
        return nullptr;
    }
    MediaFolderRow* row(const std::string& id) {
        for (const auto& r : panel->folderRows()) {
            if (r && r->folder().id == id) return r.data();
        }
        return nullptr;
    }
    // Points into the document's own list, so ask again after an edit instead of keeping the
    // result. Null means that the item was removed.
    const ProjectAsset* item(const std::string& id) {
        for (const auto& i : document().assets()) {
            if (i.id == id) return &i;
        }
        return nullptr;
    }
    // Settled means no longer pending: shown, failed and noFile all count. A panel with no tiles
    // is settled at once, so a test that needs pictures must check the number of tiles or the
    // states as well.
    bool thumbnailsSettled() {
        for (const auto& t : panel->tiles()) {
            for (auto* view : t->findChildren<MediaThumbnailView*>()) {
                if (view->state() == MediaThumbnailView::State::pending) return false;
            }
        }
        return true;
    }
    // Filtered by tool name, so that probing a file does not count as decoding a picture.
    QStringList ffmpegRuns() const {
        return kavro::testing::fakeToolRuns(media.filePath("runs.log"), "ffmpeg");
    }
    int mostFfmpegAtOnce() const { return kavro::testing::mostRunsAtOnce(ffmpegRuns()); }
    void grab(const QString& name) {
        // ASSERT_TRUE leaves only this helper when the save fails: the test is marked as failed
        // but goes on.
        ASSERT_TRUE(panel->grab().save(QDir(screenshotFolder(media)).filePath(name)));
    }

    QTemporaryDir media;
    QTemporaryDir cacheRoot;
    // Four cores whatever the machine: two thumbnail decodes at once.
    MediaCache cache{QDir(cacheRoot.path()).filePath("kavro-media-v3"), {}, 4};
    // Shared with the panel, so a test can queue answers before a click and afterwards read what
    // the panel asked.
    std::shared_ptr<test::FakeMediaBinHost> host = std::make_shared<test::FakeMediaBinHost>();
    std::unique_ptr<test::EditorRig> rig;
    // Declared last so that it is destroyed first: the panel uses the editor in rig and points to
    // the cache.
    std::unique_ptr<MediaBinPanel> panel;
};

TEST_F(MediaBinPanelTest, TheThreeViewsWithAMissingFile) {
    openProject();
    EXPECT_EQ(panel->title(), "Tous les médias");
    EXPECT_FALSE(panel->parentButton()->isEnabled());
    // Five assets but four tiles: r1 is inside Rushes, and the root shows only what lies directly
    // in it.
    ASSERT_EQ(panel->tiles().size(), 4u);
    ASSERT_EQ(panel->folderRows().size(), 1u);
    EXPECT_TRUE(panel->viewButton(ProjectView::thumbnails)->isChecked());
    // Decoding runs in the background, so the states below mean something only after this wait.
    ASSERT_TRUE(waitUntil([&] { return thumbnailsSettled(); }, 30'000));

    // Pictures decoded for the files that exist; the missing file shows the image icon.
    auto* video = tile("v1")->findChild<MediaThumbnailView*>();
    EXPECT_EQ(video->state(), MediaThumbnailView::State::shown);
    EXPECT_EQ(video->image().width(), 320);
    EXPECT_EQ(tile("i1")->findChild<MediaThumbnailView*>()->state(), MediaThumbnailView::State::shown);
    EXPECT_EQ(tile("x1")->findChild<MediaThumbnailView*>()->state(), MediaThumbnailView::State::noFile);
    // The sound's tile draws the peaks the cache computes, with the painter the clip tiles use.
    auto* wave = tile("s1")->findChild<WaveformView*>();
    ASSERT_NE(wave, nullptr);
    // Waited for separately, because thumbnailsSettled() looks at thumbnail views and knows
    // nothing of the peaks.
    EXPECT_TRUE(waitUntil([&] { return wave->hasPeaks(); }, 30'000));
    EXPECT_TRUE(tile("x1")->isMissing());
    EXPECT_FALSE(tile("v1")->isMissing());
    // Cards at most 270 px wide, exactly 168 high: two columns in 300 px.
    EXPECT_EQ(tile("v1")->height(), 168);
    // Two columns take 2 × 141 = 282 px, which leaves 18 of the panel's 300 px for the space
    // around them.
    EXPECT_EQ(tile("v1")->width(), 141);
    // The sound is level with the video, and the image, third in document order, starts the next
    // row.
    EXPECT_EQ(tile("s1")->y(), tile("v1")->y());
    EXPECT_GT(tile("i1")->y(), tile("v1")->y());
    grab("media-bin-thumbnails.png");

    panel->viewButton(ProjectView::mosaic)->click();
    settle();
    // The chosen view is kept by the editor and not just by the button, so it can outlive a panel.
    EXPECT_EQ(editor().projectView(), ProjectView::mosaic);
    EXPECT_TRUE(panel->viewButton(ProjectView::mosaic)->isChecked());
    ASSERT_TRUE(waitUntil([&] { return thumbnailsSettled(); }, 30'000));
    EXPECT_EQ(tile("v1")->height(), 112);
    // Three columns take 3 × 92 = 276 px and leave 24 px. Two columns came to 141 px each above,
    // just over this view's limit of 140.
    EXPECT_EQ(tile("v1")->width(), 92) << "three columns of at most 140 px";
    grab("media-bin-mosaic.png");

    panel->viewButton(ProjectView::list)->click();
    settle();
    ASSERT_TRUE(waitUntil([&] { return thumbnailsSettled(); }, 30'000));
    // Searched through the whole panel, so a count of one also shows that no other tile has a
    // badge; the ancestor check below ties it to x1.
    const auto badges = panel->findChildren<QLabel*>("missing-badge");
    ASSERT_EQ(badges.size(), 1);
    EXPECT_EQ(badges[0]->text(), "À relier");
    EXPECT_TRUE(tile("x1")->isAncestorOf(badges[0]));
    EXPECT_EQ(tile("v1")->findChild<MediaThumbnailView*>()->size(), QSize(48, 30));
    grab("media-bin-list.png");
}

TEST_F(MediaBinPanelTest, ANewFolderIsRenamedInPlaceAndEachChangeUndoesInOneStep) {
    openProject();
    panel->newFolderButton()->click();
    settle();
    ASSERT_EQ(document().folders().size(), 2u);
    // A copy, because the document changes several times below while the id is still needed.
    const MediaFolder created = document().folders()[1];
    EXPECT_EQ(created.label, "Nouveau dossier");
    EXPECT_EQ(created.parent, "");
    MediaFolderRow* renaming = row(created.id);
    ASSERT_NE(renaming, nullptr);
    EXPECT_TRUE(renaming->isRenaming());
    // settle() ends with the rebuild, so events posted by the new row have not run yet. They must
    // run before the field's selection is read.
    processPendingEvents();
    EXPECT_EQ(renaming->renameField()->selectedText(), "Nouveau dossier");
    grab("media-bin-folder-rename.png");

    // Enter on the unchanged name keeps it; a cleared name keeps the old label.
    QTest::keyClick(renaming->renameField(), Qt::Key_Return);
    settle();
    EXPECT_EQ(document().folders()[1].label, "Nouveau dossier");
    // Queued before the click, because the click opens the menu and the host answers from this
    // list.
    host->menuAnswers = {QStringLiteral("rename")};
    row(created.id)->optionsButton()->click();
    row(created.id)->renameField()->clear();
    QTest::keyClick(row(created.id)->renameField(), Qt::Key_Return);
    settle();
    EXPECT_EQ(document().folders()[1].label, "Nouveau dossier");

    // Counted after the two renames that changed nothing, so the difference below belongs to the
    // real one.
    const std::size_t edits = rig->session->undoStack().size();
    host->menuAnswers = {QStringLiteral("rename")};
    row(created.id)->optionsButton()->click();
    ASSERT_TRUE(row(created.id)->isRenaming());
    // The spaces at both ends are there to be trimmed; the one inside the name stays.
    row(created.id)->renameField()->setText(QStringLiteral("  Plans serrés "));
    QTest::keyClick(row(created.id)->renameField(), Qt::Key_Return);
    settle();
    EXPECT_EQ(document().folders()[1].label, "Plans serrés");
    EXPECT_EQ(rig->session->undoStack().size(), edits + 1);
    editor().undoEdit();
    EXPECT_EQ(document().folders()[1].label, "Nouveau dossier");
}

TEST_F(MediaBinPanelTest, ClosingTheBinDuringARenameKeepsTheName) {
    openProject();
    panel->createFolder();
    settle();
    const std::string created = document().folders()[1].id;
    processPendingEvents();
    // The focus is a precondition: destroying the panel takes it away from the field, and that
    // loss must not count as confirming the text.
    ASSERT_TRUE(row(created)->renameField()->hasFocus());
    row(created)->renameField()->setText(QStringLiteral("Pas confirmé"));
    const std::size_t edits = rig->session->undoStack().size();
    panel.reset();
    // Lets anything queued during the teardown run, so that a late rename would show up in the
    // checks below.
    processPendingEvents();
    EXPECT_EQ(document().folders()[1].label, "Nouveau dossier");
    EXPECT_EQ(rig->session->undoStack().size(), edits);
}

TEST_F(MediaBinPanelTest, RemovingAFolderMovesItsContentToTheParent) {
    openProject();
    // A sub-folder inside Rushes, made from inside it.
    QTest::mouseClick(row("f1"), Qt::LeftButton);
    settle();
    EXPECT_EQ(panel->title(), "Rushes");
    EXPECT_TRUE(panel->parentButton()->isEnabled());
    panel->createFolder();
    settle();
    // Only the id is kept: the row is rebuilt and the folder is moved, removed from view and shown
    // again further down.
    const std::string inner = document().folders()[1].id;
    EXPECT_EQ(document().folders()[1].parent, "f1");
    // Enter on the unchanged name ends the rename without adding an undo step, which the last undo
    // of this test relies on.
    QTest::keyClick(row(inner)->renameField(), Qt::Key_Return);
    settle();
    EXPECT_EQ(panel->tiles().size(), 1u);
    ASSERT_TRUE(waitUntil([&] { return thumbnailsSettled(); }, 30'000));
    grab("media-bin-folder-open.png");

    panel->parentButton()->click();
    settle();
    EXPECT_EQ(panel->title(), "Tous les médias");
    // A full copy, so that the undo can be compared with the whole document and not just with the
    // folder.
    const TimelineDocument before = document();
    host->menuAnswers = {QStringLiteral("remove")};
    row("f1")->optionsButton()->click();
    settle();
    ASSERT_EQ(document().folders().size(), 1u);
    // The sub-folder survives and moves up along with r1, because f1 was its parent.
    EXPECT_EQ(document().folders()[0].parent, "");
    EXPECT_EQ(item("r1")->folder, "");
    // The four tiles of the root plus r1, which has just come out of the folder.
    EXPECT_EQ(panel->tiles().size(), 5u);
    editor().undoEdit();
    // A single undo brings back the folder and puts both the sub-folder and r1 inside it again.
    EXPECT_EQ(document(), before);
    settle();

    // Inside a folder that an undo removes, the bin shows the root.
    QTest::mouseClick(row("f1"), Qt::LeftButton);
    settle();
    QTest::mouseClick(row(inner), Qt::LeftButton);
    settle();
    EXPECT_EQ(panel->title(), "Nouveau dossier");
    EXPECT_TRUE(panel->showsEmptyFolder());
    // The removal of f1 has already been undone, so this is the next step on the stack. It takes
    // away the folder that the panel is showing.
    editor().undoEdit();  // the sub-folder's creation
    settle();
    // The panel goes to the root and not to f1, although f1 still exists and was the parent of the
    // folder that vanished.
    EXPECT_EQ(panel->title(), "Tous les médias");
    EXPECT_EQ(panel->tiles().size(), 4u);
}

TEST_F(MediaBinPanelTest, AFolderWithOnlySubFoldersReadsEmpty) {
    openProject();
    QTest::mouseClick(row("f1"), Qt::LeftButton);
    settle();
    EXPECT_FALSE(panel->showsEmptyFolder());
    host->menuAnswers = {QStringLiteral("")};  // the tile menu: to the root
    // Rushes holds just r1, so the first tile is that one, and moving it out leaves the folder
    // without media.
    panel->tiles()[0]->menuButton()->click();
    settle();
    panel->createFolder();
    settle();
    EXPECT_EQ(panel->folderRows().size(), 1u);
    // Being empty is a matter of media: the row of the new sub-folder is visible and the folder
    // still reads as empty.
    EXPECT_TRUE(panel->showsEmptyFolder());
}

TEST_F(MediaBinPanelTest, ItemRenameAndRemovalWithAndWithoutClips) {
    openProject();
    // The two answers are used in turn by one click: the menu returns the rename command, then the
    // prompt returns the new name.
    host->menuAnswers = {QStringLiteral("!rename")};
    host->textAnswers = {QStringLiteral("Coucher de soleil")};
    tile("v1")->menuButton()->click();
    settle();
    EXPECT_EQ(item("v1")->label, "Coucher de soleil");
    ASSERT_EQ(host->menus.size(), 1u);
    // The divider counts as an entry: three commands, the divider, the move to the root and then
    // Rushes make six.
    EXPECT_EQ(host->menus[0].size(), 6u) << "five entries and one folder";

    // Used by two clips: asked first; "Annuler" keeps everything.
    host->menuAnswers = {QStringLiteral("!remove")};
    host->confirmAnswers = {false};
    tile("v1")->menuButton()->click();
    settle();
    // The host records the number of clips it was asked about, here c1 and c2, not the number of
    // questions.
    EXPECT_EQ(host->confirmations, std::vector<std::size_t>{2});
    EXPECT_NE(item("v1"), nullptr);
    host->menuAnswers = {QStringLiteral("!remove")};
    host->confirmAnswers = {true};
    tile("v1")->menuButton()->click();
    settle();
    EXPECT_EQ(item("v1"), nullptr);
    // Three clips minus the two that used v1 leaves c3, which plays x1.
    EXPECT_EQ(document().clips().size(), 1u);
    EXPECT_EQ(tile("v1"), nullptr);

    // Unused: removed without asking, from the secondary click.
    host->menuAnswers = {QStringLiteral("!remove")};
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(10, 10),
                            tile("s1")->mapToGlobal(QPoint(10, 10)));
    // Sent straight to the tile, which must open the same menu as its button does.
    QApplication::sendEvent(tile("s1"), &click);
    settle();
    EXPECT_EQ(item("s1"), nullptr);
    // Still the two questions about v1: an item without clips adds none.
    EXPECT_EQ(host->confirmations.size(), 2u);
    editor().undoEdit();
    EXPECT_NE(item("s1"), nullptr);
}

// A change while the menu is open rebuilds the bin inside the menu's event loop: the tile that
// asked is gone by the time the choice comes back, and the choice still acts on its item.
TEST_F(MediaBinPanelTest, AChoiceActsOnItsItemWhenTheBinWasRebuiltUnderTheMenu) {
    openProject();
    host->whileMenuOpen = [&] {
        // Changes another item, so the bin is rebuilt while the label of v1 stays as it was for
        // the prompt checked below.
        renameMediaItemInBin(editor(), "s1", QStringLiteral("Vagues"));
        panel->rebuildNow();
        // Widgets given to deleteLater() normally live until control returns to the outer event
        // loop. Sending these events by hand destroys the old tiles now, while the menu call is
        // still on the stack.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    host->menuAnswers = {QStringLiteral("!rename")};
    host->textAnswers = {QStringLiteral("Coucher de soleil")};
    // A QPointer turns null when its widget is destroyed, so the test can ask about the tile
    // without touching freed memory.
    const QPointer<MediaBinTile> asked = tile("v1");
    asked->menuButton()->click();
    settle();
    EXPECT_TRUE(asked.isNull()) << "the tile was rebuilt away under the menu";
    ASSERT_EQ(host->prompts.size(), 1u);
    EXPECT_EQ(host->prompts[0].second, QStringLiteral("Plage au coucher du soleil.mp4"));
    EXPECT_EQ(item("v1")->label, "Coucher de soleil");
}

TEST_F(MediaBinPanelTest, RelinkingTheMissingFileDropsItsBadge) {
    openProject();
    host->menuAnswers = {QStringLiteral("!relink")};
    // The new file lasts 3.5 s: less than the 9000 ms on record for x1 but more than the 3000 ms
    // of its clip c3. It is accepted without a snack bar.
    host->pickerAnswers = {QStringList{kavro::testing::makeVideoWithSound(media.path(), "found.mp4", 3.5)}};
    tile("x1")->menuButton()->click();
    // The relink finishes later, so the test waits for its effect. The tile can be rebuilt during
    // the wait, so it is looked up on each try and may be null.
    ASSERT_TRUE(waitUntil([&] { return tile("x1") && !tile("x1")->isMissing(); }, 30'000));
    EXPECT_TRUE(host->snackBars.isEmpty());
    // The picker offers video types only, because the item being relinked is a video.
    EXPECT_EQ(host->pickerFilters[0], (QStringList{"mp4", "mov", "mkv", "avi", "webm"}));
}

TEST_F(MediaBinPanelTest, DoubleClickPlacesTheItemAtThePlayhead) {
    openProject();
    editor().preview().setPosition(1000);
    // Read back instead of assuming 1000, so the check on the placed clip follows the position
    // that the preview really took.
    const std::int64_t playhead = editor().preview().position();
    QTest::mouseDClick(tile("s1"), Qt::LeftButton, {}, QPoint(20, 20));
    settle();
    ASSERT_EQ(document().clips().size(), 4u);
    // A reference into the document, used only before the next change. Index 3 is the clip added
    // after the project's three.
    const TimelineClip& placed = document().clips()[3];
    EXPECT_EQ(placed.assetId, "s1");
    EXPECT_EQ(placed.trackId, "a1");
    EXPECT_EQ(placed.atMs, playhead);

    rig->session->setReadOnly(true);
    settle();
    QTest::mouseDClick(tile("s1"), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(document().clips().size(), 4u) << "nothing while editing is not allowed";
}

TEST_F(MediaBinPanelTest, AMediaItemDroppedOnAFolderRowMovesIntoIt) {
    openProject();
    // Plays a whole drag, enter then drop, and returns whether the enter was accepted. The row is
    // looked up on each call because settle() at the end may replace it.
    const auto drop = [&](const QMimeData& data) {
        MediaFolderRow* target = row("f1");
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        const bool accepted = enter.isAccepted();
        // Checked between enter and drop, while the drag is over the row: the highlight shows
        // exactly when the drag is accepted.
        EXPECT_EQ(target->isHighlighted(), accepted);
        QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
        settle();
        return accepted;
    };
    QMimeData clipDrag;
    clipDrag.setText("c1");
    EXPECT_FALSE(drop(clipDrag)) << "a timeline clip carries no media item";

    // The same data is dropped twice, first read-only and then editable, so the edit gate alone
    // explains the different results.
    const auto itemDrag = mediaDragMimeData(*item("s1"));
    rig->session->setReadOnly(true);
    // Lets the bin take in the new edit state before the drop is tried.
    settle();
    EXPECT_FALSE(drop(*itemDrag));
    EXPECT_EQ(item("s1")->folder, "");
    rig->session->setReadOnly(false);
    settle();
    EXPECT_TRUE(drop(*itemDrag));
    EXPECT_EQ(item("s1")->folder, "f1");
    // The root is still open, so moving the sound into Rushes takes its tile out of view.
    EXPECT_EQ(tile("s1"), nullptr);
}

TEST_F(MediaBinPanelTest, TheBackgroundMenuCreatesAFolderOrImports) {
    openProject();
    // Near the bottom of the 300 by 640 panel, below the tiles and the folder row, so the click
    // lands on the background.
    const QPoint inside(150, 600);
    host->menuAnswers = {QStringLiteral("folder")};
    QContextMenuEvent click(QContextMenuEvent::Mouse, inside, panel->mapToGlobal(inside));
    QApplication::sendEvent(panel.get(), &click);
    settle();
    ASSERT_EQ(host->menus.size(), 1u);
    EXPECT_EQ(host->menus[0], mediaBinMenu(true));
    ASSERT_EQ(document().folders().size(), 2u);
    EXPECT_TRUE(row(document().folders()[1].id)->isRenaming());

    host->menuAnswers = {QStringLiteral("import")};
    host->pickerAnswers = {QStringList{kavro::testing::makeTone(media.path(), "more.wav", 0.5)}};
    // sendEvent() does not take ownership, so the event on the stack can be sent a second time.
    QApplication::sendEvent(panel.get(), &click);
    // Importing is asynchronous, so the test waits for the sixth asset, one more than the
    // project's five.
    ASSERT_TRUE(waitUntil([&] { return document().assets().size() == 6u; }, 30'000));
    EXPECT_EQ(document().assets()[5].label, "more.wav");
}

TEST_F(MediaBinPanelTest, FiftyImportedClipsDecodeTwoAtATimeAndEachOnce) {
    // Copies of one clip: each path is a file of its own for the cache.
    const QString first = kavro::testing::makeVideoWithoutSound(media.path(), "plan00.mp4", 0.5);
    QStringList paths{first};
    for (int i = 1; i < 50; ++i) {
        // The number is padded to two digits, so 7 gives plan07.mp4. The loop starts at 1 because
        // plan00.mp4 is the file being copied.
        paths << media.filePath(QStringLiteral("plan%1.mp4").arg(i, 2, 10, QLatin1Char('0')));
        ASSERT_TRUE(QFile::copy(first, paths.back()));
    }
    // An empty project and no panel yet: with no tile on screen, nothing but the import itself
    // could start a decode.
    rig = std::make_unique<test::EditorRig>(test::DocumentParts{}.build());
    bool done = false;
    // The callback runs from the event loop that waitUntil() keeps going, and it writes to a
    // local, so the wait must come before done goes out of scope.
    importMediaFiles(editor(), paths).then([&] { done = true; });
    ASSERT_TRUE(waitUntil([&] { return done; }, 300'000));
    ASSERT_EQ(document().assets().size(), 50u);
    EXPECT_TRUE(ffmpegRuns().isEmpty()) << "importing probes, it decodes no picture";

    showPanel();
    ASSERT_EQ(panel->tiles().size(), 50u);
    ASSERT_TRUE(waitUntil([&] { return thumbnailsSettled(); }, 300'000));
    for (const auto& t : panel->tiles()) {
        EXPECT_EQ(t->findChild<MediaThumbnailView*>()->state(), MediaThumbnailView::State::shown);
    }
    // One start per file, even though the panel may rebuild its tiles while the decodes are
    // running.
    EXPECT_EQ(kavro::testing::startedRuns(ffmpegRuns()), 50);
    EXPECT_LE(mostFfmpegAtOnce(), 2);
    // The upper limit alone would also hold if the decodes ran one by one, which would give 1.
    // Reaching 2 shows that they really overlap.
    EXPECT_EQ(mostFfmpegAtOnce(), 2) << "the limiter lets two run together";

    // Other views and a rebuilt panel take the same files.
    panel->viewButton(ProjectView::mosaic)->click();
    settle();
    ASSERT_TRUE(waitUntil([&] { return thumbnailsSettled(); }, 30'000));
    // A new panel has new tiles and no pictures of its own, so the unchanged count of 50 below
    // shows that they came from the cache.
    showPanel();
    ASSERT_TRUE(waitUntil([&] { return thumbnailsSettled(); }, 30'000));
    EXPECT_EQ(kavro::testing::startedRuns(ffmpegRuns()), 50);
    grab("media-bin-fifty.png");
}

TEST(ConfirmRemoveMedia, AsksWithTheClipCountAndRemovesOnlyOnTheFilledButton) {
    std::unique_ptr<QDialog> dialog(buildConfirmRemoveMediaDialog(3, nullptr));
    EXPECT_EQ(dialog->windowTitle(), "Retirer le média ?");
    EXPECT_EQ(dialog->findChild<QLabel*>()->text(),
              "3 clip(s) seront retirés du montage. Le fichier original est conservé.");
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    ASSERT_EQ(buttons->buttons().size(), 2);
    for (QAbstractButton* button : buttons->buttons()) {
        // The buttons are told apart by role and not by position, because a button box orders them
        // by platform style.
        const bool remove = buttons->buttonRole(button) == QDialogButtonBox::AcceptRole;
        EXPECT_EQ(button->text(), remove ? "Retirer du projet" : "Annuler");
        // -1 is neither Accepted (1) nor Rejected (0), so a result left by the previous button
        // cannot make this one pass.
        dialog->setResult(-1);
        button->click();
        EXPECT_EQ(dialog->result(), remove ? QDialog::Accepted : QDialog::Rejected);
    }
    EXPECT_EQ(mediaFileFilter({"mp3", "wav"}), "Médias (*.mp3 *.wav)");
}

// Pending while the cache works, then the picture at 320 px wide, or the broken-picture icon when
// the file does not decode or the cache is closed; the image icon without a file.
TEST_F(MediaBinPanelTest, AThumbnailShowsItsPictureOrTheFallbackIcon) {
    const QString clip = kavro::testing::makeVideoWithoutSound(media.path(), "clip.mp4", 1.0);
    const QString broken = kavro::testing::makeCorruptFile(media.path(), "broken.mp4");
    MediaThumbnailView decoded(&cache, clip, 0, false);
    MediaThumbnailView undecodable(&cache, broken, 0, false);
    MediaThumbnailView withoutFile(&cache, std::nullopt, 0, false);
    // Read before any event has run: even a file that decodes starts as pending. Without a file
    // there is nothing to wait for, so that view has its final state at once.
    EXPECT_EQ(decoded.state(), MediaThumbnailView::State::pending);
    EXPECT_EQ(withoutFile.state(), MediaThumbnailView::State::noFile);
    ASSERT_TRUE(waitUntil(
        [&] {
            return decoded.state() != MediaThumbnailView::State::pending &&
                   undecodable.state() != MediaThumbnailView::State::pending;
        },
        30'000));
    EXPECT_EQ(decoded.state(), MediaThumbnailView::State::shown);
    EXPECT_EQ(decoded.image().width(), 320);
    EXPECT_EQ(undecodable.state(), MediaThumbnailView::State::failed);

    // TearDown() closes the cache again, so close() has to accept a second call.
    cache.close();
    // The same clip decoded above, so the failure comes from the closed cache and not from the
    // file. The view must still leave the pending state instead of waiting forever.
    MediaThumbnailView afterClose(&cache, clip, 500, false);
    ASSERT_TRUE(waitUntil([&] { return afterClose.state() != MediaThumbnailView::State::pending; }));
    EXPECT_EQ(afterClose.state(), MediaThumbnailView::State::failed);
}

struct PopupMenuCase {
    // Names the screenshot and also labels the case in failure messages.
    const char* shot;
    std::vector<MediaMenuEntry> entries;
};

// The real popup menus of the item, the background and a folder row: their actions in the order of
// the entries with their values, dividers where an entry has none, entries 48 px high.
TEST(MediaPopupMenu, EachEntryAnActionCarryingItsValue) {
    // A nested folder is added so that the item menu has more than one folder entry.
    auto parts = test::simpleParts();
    parts.folders.push_back(MediaFolder{"f2", "Sons", "f1"});
    const TimelineDocument document = parts.build();
    QTemporaryDir fallback;
    const std::vector<PopupMenuCase> cases{
        {"media-bin-menu-item.png", mediaItemMenu(document, true)},
        {"media-bin-menu-item-read-only.png", mediaItemMenu(document, false)},
        {"media-bin-menu-background.png", mediaBinMenu(true)},
        {"media-bin-menu-folder.png", mediaFolderMenu(true)},
    };
    for (const PopupMenuCase& menuCase : cases) {
        SCOPED_TRACE(menuCase.shot);
        std::unique_ptr<QMenu> menu(buildMediaPopupMenu(menuCase.entries, nullptr));
        const QList<QAction*> actions = menu->actions();
        // Must hold before the loop below, which uses one index for both lists; dividers count as
        // actions too.
        ASSERT_EQ(actions.size(), static_cast<qsizetype>(menuCase.entries.size()));
        // popup() returns at once, where exec() would block until a choice is made. The menu has
        // to be shown and laid out before its heights are read.
        menu->popup(QPoint(0, 0));
        processPendingEvents();
        for (qsizetype i = 0; i < actions.size(); ++i) {
            const MediaMenuEntry& entry = menuCase.entries[static_cast<std::size_t>(i)];
            EXPECT_EQ(actions[i]->isSeparator(), !entry.value);
            // A divider is 16 px high, a third of a normal entry.
            EXPECT_EQ(menu->actionGeometry(actions[i]).height(), entry.value ? 48 : 16);
            if (!entry.value) continue;
            EXPECT_EQ(actions[i]->text(), entry.label);
            EXPECT_EQ(actions[i]->isEnabled(), entry.enabled);
            EXPECT_EQ(actions[i]->data().toString(), *entry.value);
        }
        EXPECT_TRUE(menu->grab().save(QDir(screenshotFolder(fallback)).filePath(menuCase.shot)));
        menu->close();
    }
}

TEST(SharedEditorMediaCache, DisposingOfTheEditorClosesTheCache) {
    QTemporaryDir root;
    // The test keeps its own share of the cache, so it can still ask for its state after the
    // editor has let go.
    auto cache = std::make_shared<MediaCache>(root.path());
    EditorServices services;
    services.mediaCache = std::make_shared<SharedEditorMediaCache>(cache);
    test::EditorRig rig(test::editorDocument(), services);
    EXPECT_FALSE(cache->isClosed());
    // The rig is still alive at the check below, so it is dispose() that closes the cache and not
    // the destruction of the editor.
    rig.editor->dispose();
    EXPECT_TRUE(cache->isClosed());
}

}  // namespace
}  // namespace kavro
