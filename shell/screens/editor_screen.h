#pragma once

#include <QPointF>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "shell/backend/file_work_queue.h"
#include "shell/lifecycle/open_editors.h"
#include "shell/progress/export_time_tracker.h"
#include "shell/screens/editor_panels.h"
#include "shell/screens/open_editor_registry.h"
#include "speech/voice/voice_service_client.h"
#include "workspace/editor/editor_services.h"
#include "workspace/editor_screen/editor_shortcuts.h"
#include "workspace/editor_screen/editor_workspace_view.h"

namespace kavro {

class EditorController;
class ProjectSession;

// What an editor screen is opened with.
struct EditorScreenSetup {
    // Makes the project's session (workspace and project ids, the signed-in user, the savers).
    std::function<std::unique_ptr<ProjectSession>()> makeSession;
    // Loads the project into the session; `done` runs once when the load is over, failed or not.
    std::function<void(ProjectSession&, std::function<void()> done)> loadProjectFromCloud;
    EditorServices services{};
    // The players and the cache the panels show the media with; without players the panel
    // frames stay empty.
    EditorMedia media{};
    // Finds and starts the capture program, or offers its download, over the screen.
    std::function<void(QWidget* screen)> openCaptureApp{};
    // The signed-in session's voice service; with it the toolbar opens the speech tools.
    std::optional<VoiceServiceConfig> voiceService{};
    OpenEditorRegistry* registry = nullptr;
    // Wraps the column under the header (the desktop drop target goes around it); the callback
    // it is given imports the dropped files.
    EditorWorkspaceView::WrapColumn wrapColumn{};
    // Called once after the first load's next frame: true when the project came up editable with
    // at least one clip and one media path.
    std::function<void(bool usable)> ready{};
};

// The editor screen: owns the project's session and its editor controller, registers among the
// open editors, shows the workspace, the controller's notices and snack bars, and guards leaving
// and closing with the shared check (the latest edit at least on disk, the user asked about work
// not in the cloud). Its route is closed only through `leaveEditor`.
class EditorScreen : public QWidget, public EditorCloseCheck {
    Q_OBJECT
public:
    explicit EditorScreen(EditorScreenSetup setup, QWidget* parent = nullptr);
    ~EditorScreen() override;

    ProjectSession& session() const { return *session_; }
    EditorController& controller() const { return *controller_; }
    EditorWorkspaceView& view() const { return *view_; }
    EditorPanels* panels() const { return panels_.get(); }
    const EditorShortcutScope& shortcuts() const { return *shortcuts_; }
    // Imports dropped or chosen files into the open bin folder (at a window position for a drop).
    void importMedia(const QStringList& paths, std::optional<QPointF> dropPosition);
    const OpenEditorEntry& entry() const { return entry_; }
    bool closingFlag() const { return closing_; }
    bool noticeOpen() const { return noticeOpen_; }
    // Where the screen's ".kavro" files are written, one after another, off the UI thread.
    FileWorkQueue& projectFileWork() { return projectFiles_; }

    // Back navigation and "Projets récents": asks, and closes the screen when leaving is decided.
    void leaveEditor();
    // Asked by the host's close request; never closes the screen itself.
    void checkEditorCanClose(std::function<void(bool canClose)> answer) override;
    // A back gesture: the route never pops by itself, it runs the leave flow.
    void onEditorPopBlocked() { leaveEditor(); }

    void showEditorError(const QString& message);
    void showEditorSnackBar(const QString& message);

    // "Enregistrer sous…": writes the project into a new ".kavro" file the user picks, then says
    // where, or why it could not.
    void saveProjectFileAsAction();

    // The running export's cancel, set by whoever starts it; cleared when it ends.
    void setExportCancel(std::function<void()> cancel) { cancelExport_ = std::move(cancel); }
    void setExportState(const ExportStatus& state);
    void cancelExport();

signals:
    // Leaving was decided: the owner removes the route (the closing flag is still set).
    void closeRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void confirmLeaveProject(std::function<void(bool leave)> answer);
    // The leave check once no ".kavro" file is being written any more.
    void confirmLeaveProjectFiled(std::function<void(bool leave)> answer);
    void showExportState();
    void onFirstLoadDone();
    // Not closed and visible: the editor the user is looking at.
    bool isOnScreen() const;
    void releasePreview(std::function<void()> settled);

    EditorScreenSetup setup_;
    std::unique_ptr<ProjectSession> session_;
    std::unique_ptr<EditorController> controller_;
    OpenEditorEntry entry_;
    EditorWorkspaceView* view_ = nullptr;
    std::shared_ptr<MediaBinHost> mediaHost_;
    std::unique_ptr<EditorPanels> panels_;
    std::unique_ptr<EditorShortcutScope> shortcuts_;
    std::vector<QMetaObject::Connection> protectionConnections_;
    std::function<void()> cancelExport_;
    ExportStatus exportState_;
    ExportTimeTracker exportTimes_;
    bool closing_ = false;
    bool noticeOpen_ = false;
    bool disposed_ = false;
    // A ".kavro" file still being written is finished when the screen goes.
    FileWorkQueue projectFiles_;
};

}  // namespace kavro
