#pragma once

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "document/clip_mask.h"
#include "document/edit/edit_command.h"
#include "document/timeline_document.h"
#include "workspace/editor/editor_services.h"
#include "workspace/editor/editor_tools.h"
#include "workspace/editor/editor_view_options.h"
#include "workspace/editor/preview_controller.h"
#include "workspace/editor/timeline_drop_areas.h"
#include "workspace/editor/transition_preferences.h"
#include "workspace/session/project_session.h"

namespace kavro {

// What the edit gate did with a command.
enum class EditOutcome {
    ignored,    // editing is not allowed: the command did not run
    committed,  // the result is the current document
    refused,    // the command refused or failed; its message is the editor's status
};

// The state of one open editor besides the document: the session, the preview, the view options, the
// selection, the tools, the media bin's view, the export settings and the flags that stop editing.
// Every change of the document passes through its edit gate. Its notifications come by kind, so a
// view rebuilds only what depends on what changed, and nothing is emitted once disposed:
// - documentChanged(): the document or its history (a commit, an undo, a redo, a load);
// - viewStateChanged(): anything else the views show: selection, tools, zooms, view options, the
//   status message, the export settings, the session's save state and the flags that stop editing;
// - playheadMoved(): the preview's position, at every playback tick.
class EditorController : public QObject {
    Q_OBJECT

public:
    static inline const QString kGenericRefusal =
        QStringLiteral("Cette opération ne peut pas être appliquée.");

    // The session belongs to the editor screen and must outlive the controller.
    explicit EditorController(ProjectSession& session, EditorServices services = {},
                              QObject* parent = nullptr);
    ~EditorController() override;

    ProjectSession& session() const { return session_; }
    PreviewController& preview() { return preview_; }
    EditorViewOptions& viewOptions() { return viewOptions_; }
    TransitionPreferences& transitionPreferences() { return transitionPreferences_; }
    const EditorServices& services() const { return services_; }

    // The gate. Runs the command only while editing is allowed, commits its result, or turns its
    // refusal into the status message ("Cette opération ne peut pas être appliquée." for anything
    // that is not a FormatError).
    EditOutcome applyEditCommand(const EditCommand& command);
    // Puts `clip` in the place of the clip with its id, unless either track involved is locked.
    EditOutcome applyThroughEditor(const TimelineClip& clip);
    EditOutcome applyClipChange(const TimelineClip& clip) { return applyThroughEditor(clip); }
    void undoEdit() { session_.undoEdit(); }
    void redoEdit() { session_.redoEdit(); }

    // Not disposed, the session neither busy, read-only nor in conflict, no export and no long media
    // operation running.
    bool isEditingAllowed() const;

    const std::optional<std::string>& selectedClipId() const { return selectedClipId_; }
    // The selected clip in the current document, if it is still there.
    std::optional<TimelineClip> selectedClip() const;
    // Selects the clip, drops the gap selection and clears the status message.
    void selectClip(const std::string& clipId);

    const std::optional<QString>& statusMessage() const { return statusMessage_; }
    // Shows the message through the attached screen and keeps it as the status message.
    void setEditorStatus(const QString& message);
    void attachScreen(std::function<void(const QString&)> noticeSink) {
        attachedScreen_ = std::move(noticeSink);
    }

    const std::vector<MaskPoint>& penPoints() const { return penPoints_; }
    void setPenPoints(std::vector<MaskPoint> points);
    StudioTool studioTool() const { return studioTool_; }
    void setStudioTool(StudioTool tool);
    TimelineTool timelineTool() const { return timelineTool_; }
    void setTimelineTool(TimelineTool tool);
    ProjectView projectView() const { return projectView_; }
    const QString& openFolderId() const { return openFolderId_; }
    double monitorZoom() const { return monitorZoom_; }
    // Only the given values change; the zoom stays within 0 (fit) .. 4.
    void updateEditorView(std::optional<double> monitorZoom = std::nullopt,
                          std::optional<ProjectView> projectView = std::nullopt,
                          std::optional<QString> openFolderId = std::nullopt);
    const QMap<QString, double>& trackHeights() const { return trackHeights_; }
    void setTrackHeight(const QString& key, double height);

    const ExportSettings& exportSettings() const { return exportSettings_; }
    bool exportSettingsChosen() const { return exportSettingsChosen_; }
    // The settings the user confirmed; the saved preferences no longer apply in this editor.
    void chooseExportSettings(const ExportSettings& settings);
    bool isExporting() const { return exporting_; }
    void setExporting(bool exporting);
    bool isBusy() const { return busy_; }
    // Set before a long media operation, cleared on every way out; ignored once disposed.
    void setExternalImportBusy(bool busy);

    TimelineDropAreas& dropAreas() { return dropAreas_; }
    std::optional<MediaDropTarget> timelineDropTargetAt(QPointF globalPosition, ClipKind mediaKind) const;

    bool isDisposed() const { return disposed_; }
    void dispose();

signals:
    void documentChanged();
    void viewStateChanged();
    void playheadMoved(qint64 ms);

private:
    void onSessionDocumentChanged();
    void notifyViewState();
    void showStatus(const QString& message);

    ProjectSession& session_;
    EditorServices services_;
    PreviewController preview_;
    EditorViewOptions viewOptions_;
    TransitionPreferences transitionPreferences_;
    std::vector<MaskPoint> penPoints_;
    std::optional<std::string> selectedClipId_;
    std::optional<QString> statusMessage_;
    std::function<void(const QString&)> attachedScreen_;
    StudioTool studioTool_ = StudioTool::select;
    TimelineTool timelineTool_ = TimelineTool::select;
    ProjectView projectView_ = ProjectView::thumbnails;
    QString openFolderId_;
    double monitorZoom_ = 0.0;
    QMap<QString, double> trackHeights_;
    bool disposed_ = false;
    bool exportSettingsChosen_ = false;
    ExportSettings exportSettings_;
    bool exporting_ = false;
    bool busy_ = false;
    TimelineDropAreas dropAreas_;
    std::vector<QMetaObject::Connection> sessionConnections_;
};

// Runs `react` (in `receiver`'s context) after every change of the editor but the playhead's: for the
// views that show both the document and the editor's state.
void onEditorChange(EditorController& editor, QObject* receiver, const std::function<void()>& react);

}  // namespace kavro
