/*
 * Implements the TimelineEditor interface by passing each call on to the EditorController and the
 * objects it hands out, such as its session, preview and view options. Changes travel the other
 * way as signals, relayed from the controller to whoever listens to this object. Document,
 * selection and view state are not cached here, so each getter reads the current value.
 */
#include "workspace/timeline/editor_timeline.h"

#include "workspace/editor/audio_detach_action.h"
#include "workspace/timeline/track_rows.h"

namespace kavro {

EditorTimeline::EditorTimeline(EditorController& editor, QObject* parent)
    : TimelineEditor(parent), editor_(editor) {
    // Signals are connected straight to signals, so the relay needs no slots, and Qt drops the
    // connections when either object is destroyed.
    connect(&editor, &EditorController::documentChanged, this, &TimelineEditor::documentChanged);
    connect(&editor, &EditorController::viewStateChanged, this, &TimelineEditor::viewStateChanged);
    connect(&editor, &EditorController::playheadMoved, this, &TimelineEditor::playheadMoved);
}

const TimelineDocument& EditorTimeline::document() const { return editor_.session().document(); }
bool EditorTimeline::isEditingAllowed() const { return editor_.isEditingAllowed(); }
// A running export counts as busy too.
bool EditorTimeline::isBusy() const { return editor_.isExporting() || editor_.isBusy(); }
bool EditorTimeline::canUndo() const { return !editor_.session().undoStack().empty(); }
bool EditorTimeline::canRedo() const { return !editor_.session().redoStack().empty(); }
std::int64_t EditorTimeline::playheadMs() const { return editor_.preview().position(); }
std::optional<std::string> EditorTimeline::selectedClipId() const { return editor_.selectedClipId(); }
TimelineTool EditorTimeline::timelineTool() const { return editor_.timelineTool(); }
bool EditorTimeline::magnetism() const { return editor_.viewOptions().magnetism(); }
std::optional<TimelineGap> EditorTimeline::selectedGap() const { return editor_.viewOptions().selectedGap(); }
std::optional<DropPreview> EditorTimeline::dropPreview() const { return editor_.viewOptions().dropPreview(); }

// A track whose height was never stored gets the default.
double EditorTimeline::trackHeightFor(const std::string& key) const {
    return editor_.trackHeights().value(QString::fromStdString(key), kDefaultTrackHeight);
}

// The preferences are read at each call, so a changed preference applies from the next request on.
TransitionDefault EditorTimeline::defaultTransition() const {
    TransitionPreferences& preferences = editor_.transitionPreferences();
    return {preferences.kind(), preferences.durationMs()};
}

// Without a provider the answer is null, which paintMediaStrip takes as no waveform.
const std::vector<double>* EditorTimeline::waveformPeaks(const std::string& assetId) const {
    return strips_.peaks ? strips_.peaks(assetId) : nullptr;
}

// Without a provider the image is null, and paintMediaStrip leaves such a slot bare.
QImage EditorTimeline::thumbnailAt(const std::string& assetId, std::int64_t sourceMs) const {
    return strips_.thumbnail ? strips_.thumbnail(assetId, sourceMs) : QImage();
}

void EditorTimeline::selectClip(const std::string& clipId) { editor_.selectClip(clipId); }
void EditorTimeline::setTimelineTool(TimelineTool tool) { editor_.setTimelineTool(tool); }
void EditorTimeline::setMagnetism(bool on) { editor_.viewOptions().setMagnetism(on); }
void EditorTimeline::setSelectedGap(const std::optional<TimelineGap>& gap) {
    editor_.viewOptions().setSelectedGap(gap);
}
void EditorTimeline::setDropPreview(const std::optional<DropPreview>& preview) {
    editor_.viewOptions().setDropPreview(preview);
}

// Heights are clamped before they are stored; trackHeightFor returns the stored value as it is.
void EditorTimeline::setTrackHeight(const std::string& key, double height) {
    editor_.setTrackHeight(QString::fromStdString(key), clampTrackHeight(height));
}

void EditorTimeline::seekPreview(std::int64_t ms) { editor_.preview().seekPreview(ms); }

// Any outcome other than committed comes back as false, so callers cannot tell the reasons apart.
bool EditorTimeline::applyEditCommand(const EditCommand& edit) {
    return editor_.applyEditCommand(edit) == EditOutcome::committed;
}
void EditorTimeline::undoEdit() { editor_.undoEdit(); }
void EditorTimeline::redoEdit() { editor_.redoEdit(); }

// The kavro:: prefix is needed: inside the class the plain name finds this member, which hides the
// free function.
void EditorTimeline::detachClipAudio(const std::string& clipId) { kavro::detachClipAudio(editor_, clipId); }
// Does nothing until a dialog has been set with setSpeedDialog.
void EditorTimeline::askClipSpeed(const std::string& clipId) {
    if (askSpeed_) askSpeed_(clipId);
}

}  // namespace kavro
