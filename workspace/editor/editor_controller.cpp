/*
 * Guards the edits of the open document and tells the views what changed. A command receives the
 * current document and returns a new one, which the session commits; the session's own signal then
 * comes back here to refresh the preview, repair the selection and notify the views. Other state
 * is changed through setters that end in a view-state notification. The disposed flag silences the
 * signals and closes the gate, and the destructor disposes too.
 */
#include "workspace/editor/editor_controller.h"

#include <algorithm>
#include <cmath>

#include "document/format_error.h"

namespace kavro {

EditorController::EditorController(ProjectSession& session, EditorServices services, QObject* parent)
    : QObject(parent),
      session_(session),
      services_(std::move(services)),
      preview_(services_.playerSync),
      transitionPreferences_(services_.transitionPreferences) {
    // Kept so that dispose() can cut them: the session outlives this controller and goes on
    // emitting.
    sessionConnections_ = {
        connect(&session_, &ProjectSession::documentChanged, this,
                &EditorController::onSessionDocumentChanged),
        connect(&session_, &ProjectSession::changed, this, &EditorController::notifyViewState)};
    for (auto signal : {&EditorViewOptions::selectedGapChanged, &EditorViewOptions::dropPreviewChanged,
                        &EditorViewOptions::magnetismChanged, &EditorViewOptions::keyframesShownChanged}) {
        connect(&viewOptions_, signal, this, &EditorController::notifyViewState);
    }
    connect(&preview_, &PreviewController::positionChanged, this, [this](qint64 ms) {
        if (!disposed_) emit playheadMoved(ms);
    });
    // The session's signal covers only later changes, so the preview gets the initial document
    // here.
    preview_.setPreviewTimeline(session_.document(), session_.mediaPaths());
    if (services_.exportPreferences) {
        QPointer<EditorController> self(this);
        services_.exportPreferences->loadExportPreferences([self](std::optional<ExportSettings> loaded) {
            // The answer may come late: it is dropped if the controller is gone or disposed, or if
            // the user has already confirmed settings, which stored ones must not overwrite.
            if (!self || self->disposed_ || self->exportSettingsChosen_ || !loaded) return;
            self->exportSettings_ = *loaded;
            self->notifyViewState();
        });
    }
}

EditorController::~EditorController() { dispose(); }

bool EditorController::isEditingAllowed() const {
    return !disposed_ && !session_.isBusy() && !session_.isReadOnly() && !session_.hasConflict() &&
           !exporting_ && !busy_;
}

EditOutcome EditorController::applyEditCommand(const EditCommand& command) {
    if (!isEditingAllowed()) return EditOutcome::ignored;
    std::optional<TimelineDocument> result;
    // A command refuses by throwing. Both handlers leave the result empty, so nothing reaches the
    // session and the document stays as it was.
    try {
        result = command(session_.document());
    } catch (const FormatError& refusal) {
        showStatus(QString::fromStdString(refusal.what()));
    } catch (...) {
        showStatus(kGenericRefusal);
    }
    if (!result) {
        // showStatus() emits no signal itself, so views that read the status message are told
        // here.
        notifyViewState();
        return EditOutcome::refused;
    }
    // The commit itself is told by the session's document notification.
    if (!session_.commitDocumentChange(*result)) return EditOutcome::ignored;
    // A successful edit clears the message left by an earlier refusal; without one, no extra view
    // notification is sent.
    if (statusMessage_) {
        statusMessage_.reset();
        notifyViewState();
    }
    return EditOutcome::committed;
}

EditOutcome EditorController::applyThroughEditor(const TimelineClip& clip) {
    return applyEditCommand(
        [clip](const TimelineDocument& current) { return requireUnlockedClipTrack(current, clip); });
}

// Returns a copy, so the caller's clip stays usable after the document is replaced. An id that no
// longer matches a clip gives an empty result.
std::optional<TimelineClip> EditorController::selectedClip() const {
    if (!selectedClipId_) return std::nullopt;
    const TimelineClip* found = findById(session_.document().clips(), *selectedClipId_);
    return found == nullptr ? std::nullopt : std::optional<TimelineClip>(*found);
}

void EditorController::selectClip(const std::string& clipId) {
    // The id is not checked against the document; an unknown one makes selectedClip() empty until
    // the next document change picks the first clip.
    selectedClipId_ = clipId;
    viewOptions_.setSelectedGap(std::nullopt);
    statusMessage_.reset();
    notifyViewState();
}

// Stores the message and passes it to the attached screen, if there is one. Callers must notify
// the views themselves.
void EditorController::showStatus(const QString& message) {
    statusMessage_ = message;
    if (attachedScreen_ && !disposed_) attachedScreen_(message);
}

void EditorController::setEditorStatus(const QString& message) {
    showStatus(message);
    notifyViewState();
}

void EditorController::setPenPoints(std::vector<MaskPoint> points) {
    penPoints_ = std::move(points);
    notifyViewState();
}

void EditorController::setStudioTool(StudioTool tool) {
    studioTool_ = tool;
    notifyViewState();
}

void EditorController::setTimelineTool(TimelineTool tool) {
    timelineTool_ = tool;
    notifyViewState();
}

void EditorController::updateEditorView(std::optional<double> monitorZoom,
                                        std::optional<ProjectView> projectView,
                                        std::optional<QString> openFolderId) {
    // NaN and infinities become 0, since clamping alone would let NaN through. A zoom of 5.5 is
    // stored as 4, and -1 as 0.
    if (monitorZoom) monitorZoom_ = std::isfinite(*monitorZoom) ? std::clamp(*monitorZoom, 0.0, 4.0) : 0.0;
    if (projectView) projectView_ = *projectView;
    if (openFolderId) openFolderId_ = *openFolderId;
    notifyViewState();
}

void EditorController::setTrackHeight(const QString& key, double height) {
    trackHeights_.insert(key, height);
    notifyViewState();
}

void EditorController::chooseExportSettings(const ExportSettings& settings) {
    exportSettings_ = settings;
    // Also stops a preference load still under way from replacing this choice.
    exportSettingsChosen_ = true;
    if (services_.exportPreferences) services_.exportPreferences->saveExportPreferences(settings);
    notifyViewState();
}

void EditorController::setExporting(bool exporting) {
    exporting_ = exporting;
    notifyViewState();
}

void EditorController::setExternalImportBusy(bool busy) {
    if (disposed_) return;
    busy_ = busy;
    notifyViewState();
}

std::optional<MediaDropTarget> EditorController::timelineDropTargetAt(QPointF globalPosition,
                                                                      ClipKind mediaKind) const {
    return dropAreas_.dropTargetAt(session_.document(), globalPosition, mediaKind);
}

// After every change of the document, a selection that is gone falls back to the first clip.
void EditorController::onSessionDocumentChanged() {
    preview_.setPreviewTimeline(session_.document(), session_.mediaPaths());
    // Remembered to detect a fallback. With clips A and B and B selected, undoing B's creation
    // selects A; with no clips left the selection becomes empty. Having nothing selected also
    // leads to the first clip.
    const std::optional<std::string> selectedBefore = selectedClipId_;
    if (!selectedClip()) {
        const auto& clips = session_.document().clips();
        selectedClipId_ = clips.empty() ? std::nullopt : std::optional<std::string>(clips[0].id);
    }
    if (disposed_) return;
    // Emitted after the selection is repaired, so a view rebuilding on this signal does not read
    // the id of a removed clip.
    emit documentChanged();
    if (selectedClipId_ != selectedBefore) notifyViewState();
}

void EditorController::notifyViewState() {
    if (!disposed_) emit viewStateChanged();
}

// The receiver is the connections' context, so they end with it. One edit can run the reaction
// twice, for instance when it also changes the selection, so the reaction must bear repetition.
void onEditorChange(EditorController& editor, QObject* receiver, const std::function<void()>& react) {
    QObject::connect(&editor, &EditorController::documentChanged, receiver, react);
    QObject::connect(&editor, &EditorController::viewStateChanged, receiver, react);
}

void EditorController::dispose() {
    if (disposed_) return;
    // Set first, so that a signal raised while the parts below shut down is no longer passed on,
    // and a second call returns at once.
    disposed_ = true;
    for (const auto& connection : sessionConnections_) disconnect(connection);
    if (services_.mediaCache) services_.mediaCache->close();
    transitionPreferences_.dispose();
    viewOptions_.dispose();
    preview_.dispose();
    // Drops the listeners of the three signals, whoever connected them.
    disconnect(this, &EditorController::documentChanged, nullptr, nullptr);
    disconnect(this, &EditorController::viewStateChanged, nullptr, nullptr);
    disconnect(this, &EditorController::playheadMoved, nullptr, nullptr);
}

}  // namespace kavro
