/*
 * Runs an EditorController against a loaded session and checks its state, its selection and the
 * signals it sends. EditorRig builds the session first and the controller on top of it, so edits,
 * undo and media paths pass through the session and show up as controller state. Two fakes take
 * the place of outside services: one holds back the answer to a settings load until the test gives
 * it, the other counts closes. Some changes go through the controller and others straight to the
 * session, since the controller has to follow both.
 */
#include "workspace/editor/editor_controller.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "document/edit/clip_split_delete.h"
#include "workspace/editor/tests/editor_test_rig.h"

namespace kavro {
namespace {

// Keeps the load callback instead of answering, so a test can answer before or after the user has
// chosen. Each load replaces pending, so when two controllers use this object in turn only the
// last one asked can be answered.
class HeldExportPreferences final : public ExportPreferencesSource {
public:
    void loadExportPreferences(std::function<void(std::optional<ExportSettings>)> loaded) override {
        pending = std::move(loaded);
    }
    void saveExportPreferences(const ExportSettings& settings) override { saved.push_back(settings); }
    std::function<void(std::optional<ExportSettings>)> pending;
    std::vector<ExportSettings> saved;
};

class CountingMediaCache final : public EditorMediaCache {
public:
    void close() override { ++closes; }
    int closes = 0;
};

TEST(EditorController, StartsWithItsDefaults) {
    test::EditorRig rig;
    const EditorController& editor = *rig.editor;
    EXPECT_EQ(editor.studioTool(), StudioTool::select);
    EXPECT_EQ(editor.timelineTool(), TimelineTool::select);
    EXPECT_EQ(editor.projectView(), ProjectView::thumbnails);
    EXPECT_TRUE(editor.openFolderId().isEmpty());
    EXPECT_EQ(editor.monitorZoom(), 0.0);
    EXPECT_EQ(editor.exportSettings(), (ExportSettings{1920, 1080, 30, true}));
    EXPECT_FALSE(editor.selectedClipId());
    EXPECT_FALSE(editor.statusMessage());
    EXPECT_TRUE(rig.editor->viewOptions().magnetism());
    EXPECT_TRUE(rig.editor->viewOptions().keyframesShown());
    EXPECT_EQ(rig.editor->transitionPreferences().kind(), QStringLiteral("dissolve"));
    EXPECT_EQ(rig.editor->transitionPreferences().durationMs(), 500);
    EXPECT_EQ(rig.editor->preview().document(), rig.session->document());
}

// A relinked media item plays its new file: the path reaches the preview without any edit.
TEST(EditorController, AMediaPathFoundLaterReachesThePreview) {
    test::EditorRig rig;
    QSignalSpy documentChanges(rig.editor.get(), &EditorController::documentChanged);
    rig.session->setMediaPath(QStringLiteral("m-relinked"), QStringLiteral("/media/found.mp4"));
    rig.session->notifySessionListeners();
    EXPECT_EQ(rig.editor->preview().mediaPaths().value(QStringLiteral("m-relinked")),
              QStringLiteral("/media/found.mp4"));
    EXPECT_EQ(documentChanges.count(), 1);
}

TEST(EditorController, EditingWaitsForTheLoadOfItsSession) {
    test::SessionRig sessionRig;
    const auto session = sessionRig.makeSession();
    EditorController editor(*session);
    EXPECT_FALSE(editor.isEditingAllowed());
    session->setBusy(false);
    // The session is no longer busy but still read-only, so editing stays closed until that flag
    // is cleared too.
    EXPECT_FALSE(editor.isEditingAllowed());
    session->setReadOnly(false);
    EXPECT_TRUE(editor.isEditingAllowed());
}

TEST(EditorController, AVanishedSelectionFallsBackToTheFirstClip) {
    test::EditorRig rig;
    EditorController& editor = *rig.editor;
    editor.selectClip("c2");
    editor.applyEditCommand([](const TimelineDocument& d) { return removeClipById(d, "c2"); });
    // c2 is gone, so the selection moves to c1, the first clip in the list, rather than becoming
    // empty.
    EXPECT_EQ(editor.selectedClipId(), std::optional<std::string>("c1"));
    editor.selectClip("c3");
    editor.undoEdit();  // c2 is back; c3 is still there
    EXPECT_EQ(editor.selectedClipId(), std::optional<std::string>("c3"));
    editor.applyEditCommand(
        [](const TimelineDocument& d) { return copyTimelineWith(d, {.clips = SharedList<TimelineClip>{}}); });
    EXPECT_FALSE(editor.selectedClipId());
}

TEST(EditorController, SelectingAClipDropsTheGapAndTheStatus) {
    test::EditorRig rig;
    rig.editor->viewOptions().setSelectedGap(TimelineGap{"v1", 7000, 8000});
    rig.editor->setEditorStatus(QStringLiteral("x"));
    rig.editor->selectClip("c2");
    EXPECT_FALSE(rig.editor->viewOptions().selectedGap());
    EXPECT_FALSE(rig.editor->statusMessage());
    EXPECT_EQ(rig.editor->selectedClip()->id, "c2");
}

TEST(EditorController, UpdateEditorViewClampsTheZoomAndChangesOnlyWhatIsGiven) {
    test::EditorRig rig;
    EditorController& editor = *rig.editor;
    QSignalSpy changed(&editor, &EditorController::viewStateChanged);
    editor.updateEditorView(6.0);
    EXPECT_EQ(editor.monitorZoom(), 4.0);
    editor.updateEditorView(-1.0, ProjectView::mosaic);
    EXPECT_EQ(editor.monitorZoom(), 0.0);
    EXPECT_EQ(editor.projectView(), ProjectView::mosaic);
    editor.updateEditorView(std::nullopt, std::nullopt, QStringLiteral("f1"));
    EXPECT_EQ(editor.projectView(), ProjectView::mosaic);
    EXPECT_EQ(editor.openFolderId(), QStringLiteral("f1"));
    editor.updateEditorView();
    // Four calls give four signals: the last one passes nothing and changes nothing, yet it is
    // still announced.
    EXPECT_EQ(changed.count(), 4);
}

TEST(EditorController, SavedExportSettingsApplyOnlyUntilTheUserChooses) {
    auto preferences = std::make_shared<HeldExportPreferences>();
    const ExportSettings saved{1280, 720, 25, false};
    {
        test::EditorRig rig(test::editorDocument(), EditorServices{.exportPreferences = preferences});
        preferences->pending(saved);
        EXPECT_EQ(rig.editor->exportSettings(), saved);
    }
    // Building the second rig puts its own callback into pending; the one from the first rig,
    // whose editor is gone, is overwritten.
    test::EditorRig rig(test::editorDocument(), EditorServices{.exportPreferences = preferences});
    const ExportSettings chosen{3840, 2160, 60, true};
    rig.editor->chooseExportSettings(chosen);
    // This answer comes after the choice and must not overwrite it.
    preferences->pending(saved);
    EXPECT_EQ(rig.editor->exportSettings(), chosen);
    // Only the choice was written: settings that came from a load are not saved back, in either
    // rig.
    EXPECT_EQ(preferences->saved, std::vector<ExportSettings>{chosen});
}

TEST(EditorController, DisposalClosesTheCacheAndSilencesEverything) {
    auto cache = std::make_shared<CountingMediaCache>();
    auto preferences = std::make_shared<HeldExportPreferences>();
    test::EditorRig rig(test::editorDocument(),
                        EditorServices{.mediaCache = cache, .exportPreferences = preferences});
    EditorController& editor = *rig.editor;
    QSignalSpy documentChanged(&editor, &EditorController::documentChanged);
    QSignalSpy viewStateChanged(&editor, &EditorController::viewStateChanged);
    QSignalSpy playheadMoved(&editor, &EditorController::playheadMoved);
    editor.dispose();
    EXPECT_EQ(cache->closes, 1);
    EXPECT_FALSE(editor.isEditingAllowed());
    editor.setExternalImportBusy(true);
    EXPECT_FALSE(editor.isBusy());
    // The load was still open when the editor was disposed; the late answer must change nothing.
    preferences->pending(ExportSettings{640, 360, 24, false});
    EXPECT_EQ(editor.exportSettings(), ExportSettings{});
    // The session lives on after the disposal and still accepts edits, but the controller no
    // longer passes them on.
    rig.session->commitDocumentChange(splitClipAtPlayhead(rig.session->document(), "c1", 1000));
    editor.setEditorStatus(QStringLiteral("après"));
    editor.preview().setPosition(500);
    // Counts cannot be negative, so a sum of zero means that none of the three signals was sent.
    EXPECT_EQ(documentChanged.count() + viewStateChanged.count() + playheadMoved.count(), 0);
    rig.editor.reset();
    // The destructor runs after an explicit dispose and must not close the cache a second time.
    EXPECT_EQ(cache->closes, 1);
}

}  // namespace
}  // namespace kavro
