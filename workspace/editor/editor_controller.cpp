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
    sessionConnection_ =
        connect(&session_, &ProjectSession::changed, this, &EditorController::onSessionChanged);
    preview_.setPreviewTimeline(session_.document(), session_.mediaPaths());
    if (services_.exportPreferences) {
        QPointer<EditorController> self(this);
        services_.exportPreferences->loadExportPreferences([self](std::optional<ExportSettings> loaded) {
            if (!self || self->disposed_ || self->exportSettingsChosen_ || !loaded) return;
            self->exportSettings_ = *loaded;
            self->notify();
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
    try {
        result = command(session_.document());
    } catch (const FormatError& refusal) {
        showStatus(QString::fromStdString(refusal.what()));
    } catch (...) {
        showStatus(kGenericRefusal);
    }
    if (!result) {
        notify();
        return EditOutcome::refused;
    }
    const bool committed = session_.commitDocumentChange(*result);
    if (committed) statusMessage_.reset();
    notify();
    return committed ? EditOutcome::committed : EditOutcome::ignored;
}

EditOutcome EditorController::applyThroughEditor(const TimelineClip& clip) {
    return applyEditCommand(
        [clip](const TimelineDocument& current) { return requireUnlockedClipTrack(current, clip); });
}

std::optional<TimelineClip> EditorController::selectedClip() const {
    if (!selectedClipId_) return std::nullopt;
    const auto& clips = session_.document().clips();
    const auto found = std::find_if(clips.begin(), clips.end(), matchesId(*selectedClipId_));
    return found == clips.end() ? std::nullopt : std::optional<TimelineClip>(*found);
}

void EditorController::selectClip(const std::string& clipId) {
    selectedClipId_ = clipId;
    viewOptions_.setSelectedGap(std::nullopt);
    statusMessage_.reset();
    notify();
}

void EditorController::showStatus(const QString& message) {
    statusMessage_ = message;
    if (attachedScreen_ && !disposed_) attachedScreen_(message);
}

void EditorController::setEditorStatus(const QString& message) {
    showStatus(message);
    notify();
}

void EditorController::setPenPoints(std::vector<MaskPoint> points) {
    penPoints_ = std::move(points);
    notify();
}

void EditorController::setStudioTool(StudioTool tool) {
    studioTool_ = tool;
    notify();
}

void EditorController::setTimelineTool(TimelineTool tool) {
    timelineTool_ = tool;
    notify();
}

void EditorController::updateEditorView(std::optional<double> monitorZoom,
                                        std::optional<ProjectView> projectView,
                                        std::optional<QString> openFolderId) {
    if (monitorZoom) monitorZoom_ = std::isfinite(*monitorZoom) ? std::clamp(*monitorZoom, 0.0, 4.0) : 0.0;
    if (projectView) projectView_ = *projectView;
    if (openFolderId) openFolderId_ = *openFolderId;
    notify();
}

void EditorController::setTrackHeight(const QString& key, double height) {
    trackHeights_.insert(key, height);
    notify();
}

void EditorController::chooseExportSettings(const ExportSettings& settings) {
    exportSettings_ = settings;
    exportSettingsChosen_ = true;
    if (services_.exportPreferences) services_.exportPreferences->saveExportPreferences(settings);
    notify();
}

void EditorController::setExporting(bool exporting) {
    exporting_ = exporting;
    notify();
}

void EditorController::setExternalImportBusy(bool busy) {
    if (disposed_) return;
    busy_ = busy;
    notify();
}

std::optional<MediaDropTarget> EditorController::timelineDropTargetAt(QPointF globalPosition,
                                                                      ClipKind mediaKind) const {
    return dropAreas_.dropTargetAt(session_.document(), globalPosition, mediaKind);
}

// After every change of the document, a selection that is gone falls back to the first clip.
void EditorController::onSessionChanged() {
    preview_.setPreviewTimeline(session_.document(), session_.mediaPaths());
    if (!selectedClip()) {
        const auto& clips = session_.document().clips();
        selectedClipId_ = clips.empty() ? std::nullopt : std::optional<std::string>(clips[0].id);
    }
    notify();
}

void EditorController::notify() {
    if (!disposed_) emit changed();
}

void EditorController::dispose() {
    if (disposed_) return;
    disposed_ = true;
    disconnect(sessionConnection_);
    if (services_.mediaCache) services_.mediaCache->close();
    transitionPreferences_.dispose();
    viewOptions_.dispose();
    preview_.dispose();
    disconnect(this, &EditorController::changed, nullptr, nullptr);
}

}  // namespace kavro
