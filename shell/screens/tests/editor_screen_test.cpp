/*
 * Drives an EditorScreen through leaving, close checks, load readiness, refused edits, layout and
 * panels, with the test deciding when saves and the load finish. ScreenRig builds the screen over
 * a loaded session, keeps the load's completion in finishLoad, and counts close requests and
 * protection refreshes. A test triggers an action, settles the pending saves through sessionRig or
 * calls finishLoad, then reads flags, counters and the widgets under the screen.
 */
#include "shell/screens/editor_screen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "document/edit/clip_split_delete.h"
#include "document/format_error.h"
#include "platform/player/mpv_player.h"
#include "platform/testing/test_application_environment.h"
#include "shell/screens/open_editor_registry.h"
#include "workspace/editor/editor_controller.h"
#include "workspace/editor/tests/editor_test_rig.h"
#include "workspace/editor_screen/editor_header.h"
#include "workspace/editor_screen/editor_layout_widget.h"
#include "workspace/editor_screen/editor_workspace_view.h"
#include "workspace/editor_screen/panel_frame.h"
#include "workspace/editor_screen/snack_bar.h"
#include "workspace/mediabin/media_bin_panel.h"
#include "workspace/monitor/monitor_panel.h"
#include "workspace/monitor/monitor_toolbar.h"
#include "workspace/timeline/timeline_panel.h"

KAVRO_QT_TEST_APPLICATION(QApplication);

namespace kavro {
namespace {

// Searches the screen's whole child tree and skips hidden dialogs, so a null result is how tests
// state that no dialog is showing. With several visible, the first found wins.
QDialog* openDialog(QWidget* screen) {
    const auto dialogs = screen->findChildren<QDialog*>();
    for (QDialog* dialog : dialogs)
        if (dialog->isVisible()) return dialog;
    return nullptr;
}

QPushButton* buttonOf(QDialog* dialog, const QString& text) {
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == text) return button;
    return nullptr;
}

QString snackText(QWidget* screen) {
    auto* bar = screen->findChild<SnackBar*>();
    return bar ? bar->text() : QString();
}

// An editor screen over a loaded session whose savers the test drives.
struct ScreenRig {
    // The session rig, registry and refresh counter are declared ahead of the screen because
    // members are destroyed in reverse: the screen goes first, while what it reports to still
    // exists.
    test::SessionRig sessionRig;
    OpenEditorRegistry registry;
    int protectionRefreshes = 0;
    std::function<void()> finishLoad;
    std::optional<bool> readyAnswer;
    std::unique_ptr<EditorScreen> screen;
    int closeRequests = 0;

    explicit ScreenRig(const TimelineDocument& document = test::editorDocument(), bool withMedia = true,
                       EditorMedia media = {}) {
        registry.setRefreshCloseProtection([this] { ++protectionRefreshes; });
        EditorScreenSetup setup;
        setup.makeSession = [this, document] { return sessionRig.makeLoadedSession(document); };
        setup.loadProjectFromCloud = [this, withMedia](ProjectSession& session, std::function<void()> done) {
            // Like the cloud load, the late answer touches the session only while it exists.
            finishLoad = [session = QPointer<ProjectSession>(&session), done, withMedia] {
                if (session && withMedia) session->setMediaPath("m1", "/media/m1.mp4");
                done();
            };
        };
        setup.registry = &registry;
        setup.ready = [this](bool usable) { readyAnswer = usable; };
        setup.media = std::move(media);
        screen = std::make_unique<EditorScreen>(std::move(setup));
        QObject::connect(screen.get(), &EditorScreen::closeRequested, [this] { ++closeRequests; });
        screen->resize(1400, 900);
        screen->show();
    }

    ProjectSession& session() { return screen->session(); }
    // Hands back the document unchanged, which is still enough to leave the session unsynced and
    // give the leave flow something to save.
    void edit() {
        screen->controller().applyEditCommand([](const TimelineDocument& d) { return d; });
    }
};

// Without an edit there is nothing to save, so the close request follows within leaveEditor
// itself, with no cloud call and no events processed in between.
TEST(EditorScreenLeave, ASynchronisedProjectLeavesWithoutADialog) {
    ScreenRig rig;
    rig.screen->leaveEditor();
    EXPECT_TRUE(rig.screen->closingFlag());
    EXPECT_EQ(rig.sessionRig.cloud->calls, 0);
    EXPECT_EQ(rig.closeRequests, 1);
    EXPECT_EQ(openDialog(rig.screen.get()), nullptr);
    EXPECT_TRUE(rig.screen->closingFlag());  // the route goes while it is still set
}

TEST(EditorScreenLeave, UnsyncedWithACurrentLocalCopyAsksAndStayKeepsTheWork) {
    ScreenRig rig;
    rig.edit();
    const TimelineDocument edited = rig.session().document();

    rig.screen->leaveEditor();
    // The cloud save fails while no local error is given, the combination that leads to the
    // question instead of the blocking message.
    rig.sessionRig.settleSaves({CloudSaveOutcome::failed});
    QDialog* dialog = openDialog(rig.screen.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Projet non synchronisé");
    EXPECT_EQ(dialog->findChild<QLabel*>("dialogText")->text(),
              "Cloud indisponible — copie locale conservée si enregistrée.");

    // A second request while the dialog is open does nothing.
    rig.screen->leaveEditor();
    // Still one call: a repeated leave that started its own save would raise the count to 2.
    EXPECT_EQ(rig.sessionRig.cloud->calls, 1);

    buttonOf(dialog, "Rester")->click();
    EXPECT_EQ(rig.closeRequests, 0);
    EXPECT_FALSE(rig.screen->closingFlag());
    EXPECT_EQ(rig.session().document(), edited);
    EXPECT_TRUE(rig.session().isUnsynced());
}

TEST(EditorScreenLeave, QuitWithTheLocalCopyLeaves) {
    ScreenRig rig;
    rig.edit();
    rig.screen->leaveEditor();
    rig.sessionRig.settleSaves({CloudSaveOutcome::failed});
    buttonOf(openDialog(rig.screen.get()), "Quitter avec la copie locale")->click();
    EXPECT_EQ(rig.closeRequests, 1);
}

TEST(EditorScreenLeave, ALatestEditNotOnDiskBlocksLeavingWithTheMessage) {
    ScreenRig rig;
    rig.edit();
    rig.screen->leaveEditor();
    // The local writes fail: the latest edit is on no disk.
    rig.sessionRig.settleSaves({CloudSaveOutcome::failed}, QStringLiteral("disque plein"));
    // The cloud is not tried once the local write has failed, so the count stays at 0 and no
    // dialog offers to quit with a local copy that lacks the latest edit.
    EXPECT_EQ(rig.sessionRig.cloud->calls, 0);
    EXPECT_EQ(openDialog(rig.screen.get()), nullptr);
    EXPECT_EQ(snackText(rig.screen.get()),
              "Sauvegarde locale impossible. Gardez le projet ouvert et réessayez.");
    EXPECT_EQ(rig.closeRequests, 0);
    EXPECT_FALSE(rig.screen->closingFlag());
}

TEST(EditorScreenClose, DuringAnExportTheAnswerIsNoAtOnce) {
    ScreenRig rig;
    rig.screen->controller().setExporting(true);
    std::optional<bool> answer;
    // The callback has to run inside this call: no save is settled and no event processed before
    // the answer is read.
    rig.screen->checkEditorCanClose([&](bool canClose) { answer = canClose; });
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(*answer);
    EXPECT_EQ(rig.sessionRig.cloud->calls, 0);
    rig.screen->leaveEditor();
    EXPECT_FALSE(rig.screen->closingFlag());
}

// The check shares the closing flag with the leave flow but ends in its callback: the accepted
// save answers true, the flag drops, and no close request is emitted.
TEST(EditorScreenClose, ACloseCheckNeverClosesTheScreenAndClearsItsFlag) {
    ScreenRig rig;
    rig.edit();
    std::optional<bool> answer;
    rig.screen->checkEditorCanClose([&](bool canClose) { answer = canClose; });
    EXPECT_TRUE(rig.screen->closingFlag());
    rig.sessionRig.settleSaves({CloudSaveOutcome::accepted, 8});
    EXPECT_EQ(answer, true);
    EXPECT_FALSE(rig.screen->closingFlag());
    EXPECT_EQ(rig.closeRequests, 0);
}

TEST(EditorScreenBack, TheBackGestureRunsTheLeaveFlow) {
    ScreenRig rig;
    rig.edit();
    QTest::keyClick(rig.screen.get(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_TRUE(rig.screen->closingFlag());
    // With the save left unsettled the flow stays midway, which is where the flag and the
    // in-flight save can both be seen.
    EXPECT_TRUE(rig.session().isCloudSaveInFlight());
}

TEST(OpenEditorRegistry, TheLatestCloseCheckFollowsTheOpenEditors) {
    auto a = std::make_unique<ScreenRig>();
    OpenEditorRegistry& registry = a->registry;
    EXPECT_EQ(registry.mostRecentEditor(), a->screen.get());

    // Declared before the second screen, whose makeSession refers to it, so it outlives that
    // screen.
    test::SessionRig second;
    EditorScreenSetup setup;
    setup.makeSession = [&] { return second.makeLoadedSession(test::editorDocument()); };
    setup.registry = &registry;
    auto b = std::make_unique<EditorScreen>(std::move(setup));
    EXPECT_EQ(registry.mostRecentEditor(), b.get());
    const int before = a->protectionRefreshes;
    b.reset();
    EXPECT_EQ(registry.mostRecentEditor(), a->screen.get());
    EXPECT_GT(a->protectionRefreshes, before);
}

// setExporting is enough to notify the registry: the refresh count grows and the single open
// editor reports exporting in its protection state.
TEST(OpenEditorRegistry, AnEditorChangeResendsTheProtection) {
    ScreenRig rig;
    const int before = rig.protectionRefreshes;
    rig.screen->controller().setExporting(true);
    EXPECT_GT(rig.protectionRefreshes, before);
    ASSERT_EQ(rig.registry.protectionStates().size(), 1);
    EXPECT_TRUE(rig.registry.protectionStates().front().exporting);
}

TEST(EditorScreenReady, UsableAfterTheFrameWithClipsAndMedia) {
    ScreenRig rig;
    rig.finishLoad();
    EXPECT_FALSE(rig.readyAnswer.has_value());  // only after the next frame
    QApplication::processEvents();
    EXPECT_EQ(rig.readyAnswer, true);
}

// The load completes but sets no media path, so clips alone do not make a project usable: the
// answer is false, not absent.
TEST(EditorScreenReady, AProjectWithoutMediaPathsIsNotUsable) {
    ScreenRig rig(test::editorDocument(), false);
    rig.finishLoad();
    QApplication::processEvents();
    EXPECT_EQ(rig.readyAnswer, false);
}

TEST(EditorScreenReady, DisposedDuringItsLoadTheCallbackIsNotCalled) {
    ScreenRig rig;
    // The load is completed after the screen is gone: the guarded session pointer is null by then,
    // and done() must cope with its screen having been destroyed.
    auto finish = rig.finishLoad;
    rig.screen.reset();
    finish();
    QApplication::processEvents();
    EXPECT_FALSE(rig.readyAnswer.has_value());
}

// The thrown FormatError becomes a notice and a status message instead of reaching the test. While
// the first notice is open the second refusal just replaces the status, so dialog and status end
// up with different texts.
TEST(EditorScreenNotices, TwoRefusalsShowOneNoticeAndTheStatusKeepsTheLatest) {
    ScreenRig rig;
    const auto refuse = [](const char* message) {
        return [message](const TimelineDocument&) -> TimelineDocument { throw FormatError(message); };
    };
    rig.screen->controller().applyEditCommand(refuse("Piste verrouillée."));
    rig.screen->controller().applyEditCommand(refuse("Clip introuvable."));
    int visible = 0;
    for (QDialog* dialog : rig.screen->findChildren<QDialog*>()) visible += dialog->isVisible();
    EXPECT_EQ(visible, 1);
    QDialog* notice = openDialog(rig.screen.get());
    EXPECT_EQ(notice->windowTitle(), "Action de montage");
    EXPECT_EQ(notice->findChild<QLabel*>("dialogText")->text(), "Piste verrouillée.");
    EXPECT_EQ(rig.screen->controller().statusMessage(), QString("Clip introuvable."));
    buttonOf(notice, "Compris")->click();
    EXPECT_FALSE(rig.screen->noticeOpen());
}

// Both widths lie clear of the 1050 limit, 1300 above and 900 below; events are processed after
// each resize so the layout has settled when it is read.
TEST(EditorScreenLayout, SwitchesToTheNarrowLayoutBelow1050) {
    ScreenRig rig;
    rig.screen->resize(1300, 900);
    QApplication::processEvents();
    EXPECT_TRUE(rig.screen->view().layoutWidget().currentLayout().wide);
    rig.screen->resize(900, 900);
    QApplication::processEvents();
    EXPECT_FALSE(rig.screen->view().layoutWidget().currentLayout().wide);
}

// With its media, the screen's frames hold the monitor, the timeline and the bin, and the header
// the monitor toolbar, whose buttons follow what the editor allows and act on it.
TEST(EditorScreenPanels, FramesHoldThePanelsAndTheHeaderTheMonitorToolbar) {
    // Declared ahead of the media and the rig, so the folder outlives the cache that works in it.
    QTemporaryDir cacheFolder;
    EditorMedia media{
        std::make_shared<PreviewPlayerPool>([](bool withVideo, const VideoOutputConfiguration& configuration)
                                                -> std::unique_ptr<MediaPlayer> {
            return std::make_unique<MpvPlayer>(MpvPlayerOptions{withVideo, configuration, "null"});
        }),
        std::make_shared<MediaCache>(cacheFolder.path())};
    ScreenRig rig(test::editorDocument(), true, media);
    rig.finishLoad();
    EditorWorkspaceView& view = rig.screen->view();
    EXPECT_NE(view.monitor().findChild<MonitorPanel*>(), nullptr);
    EXPECT_NE(view.timeline().findChild<TimelinePanel*>(), nullptr);
    EXPECT_NE(view.mediaBin().findChild<MediaBinPanel*>(), nullptr);

    auto* toolbar = view.header().findChild<MonitorToolbar*>();
    ASSERT_NE(toolbar, nullptr);
    QToolButton* undo = toolbar->buttonFor("Annuler (Ctrl+Z)");
    QToolButton* exportButton = toolbar->buttonFor("Exporter MP4 · Préférences Prenolite");
    ASSERT_TRUE(undo && exportButton && toolbar->buttonFor("Importer vidéos, audio et images"));
    EXPECT_EQ(toolbar->buttonFor("IA locale gratuite : transcription et sous-titres"), nullptr);  // not given
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_TRUE(exportButton->isEnabled());

    const TimelineDocument before = rig.session().document();
    // Removing one clip gives undo something to restore: it becomes enabled, the clip count drops
    // by one, and the click brings it back.
    rig.screen->controller().applyEditCommand(
        [](const TimelineDocument& d) { return removeClipById(d, d.clips()[0].id); });
    ASSERT_TRUE(undo->isEnabled());
    ASSERT_EQ(rig.session().document().clips().size(), before.clips().size() - 1);
    undo->click();
    EXPECT_EQ(rig.session().document().clips().size(), before.clips().size());

    QToolButton* move = toolbar->buttonFor("Déplacer dans le moniteur (H)");
    move->click();
    EXPECT_EQ(rig.screen->controller().studioTool(), StudioTool::move);
    EXPECT_TRUE(move->isChecked());
    EXPECT_FALSE(toolbar->buttonFor("Sélection du moniteur")->isChecked());
    if (const QByteArray keep = qgetenv("KAVRO_SNAPSHOT_DIR"); !keep.isEmpty())
        rig.screen->grab().save(QString::fromUtf8(keep) + "/editor-assembled.png");
}

}  // namespace
}  // namespace kavro
