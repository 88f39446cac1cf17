/*
 * Declares the adapter that lets timeline code written against TimelineEditor work on an
 * EditorController. Most overrides forward to the controller. The object itself keeps only what
 * the controller is not asked for: the copied effects and the callbacks for media pictures and the
 * speed dialog. The callbacks are optional and can be set after construction; until then their
 * users get empty results or nothing happens.
 */
#pragma once

#include <functional>
#include <optional>

#include "workspace/editor/editor_controller.h"
#include "workspace/timeline/timeline_editor.h"

namespace kavro {

// The timeline's view of a real editor: its controller, session, view options and preview, the
// workflows of the editing core, and the effects clipboard of this editor.
class EditorTimeline final : public TimelineEditor {
    Q_OBJECT

public:
    // The media strips' pictures, from the editor's media cache once it offers them.
    struct MediaStrips {
        // Returns a plain pointer that passes no ownership, so the provider must keep the vector
        // alive while it is being painted. Null means there are no peaks.
        std::function<const std::vector<double>*(const std::string& assetId)> peaks;
        std::function<QImage(const std::string& assetId, std::int64_t sourceMs)> thumbnail;
    };

    // Keeps a reference to the editor, which must therefore outlive this object; the parent only
    // governs Qt ownership.
    explicit EditorTimeline(EditorController& editor, QObject* parent = nullptr);

    // Replaces both callbacks at once, so one left empty in the argument is switched off. No
    // signal is sent, and the new strips show at the next repaint.
    void setMediaStrips(MediaStrips strips) { strips_ = std::move(strips); }
    // The clip speed dialog, opened by the clip menu.
    void setSpeedDialog(std::function<void(const std::string& clipId)> ask) { askSpeed_ = std::move(ask); }

    const TimelineDocument& document() const override;
    bool isEditingAllowed() const override;
    bool isBusy() const override;
    bool canUndo() const override;
    bool canRedo() const override;
    std::int64_t playheadMs() const override;
    std::optional<std::string> selectedClipId() const override;
    TimelineTool timelineTool() const override;
    bool magnetism() const override;
    std::optional<TimelineGap> selectedGap() const override;
    std::optional<DropPreview> dropPreview() const override;
    double trackHeightFor(const std::string& key) const override;
    std::optional<TimelineClip> copiedEffects() const override { return copiedEffects_; }
    TransitionDefault defaultTransition() const override;
    const std::vector<double>* waveformPeaks(const std::string& assetId) const override;
    QImage thumbnailAt(const std::string& assetId, std::int64_t sourceMs) const override;

    void selectClip(const std::string& clipId) override;
    void setTimelineTool(TimelineTool tool) override;
    void setMagnetism(bool on) override;
    void setSelectedGap(const std::optional<TimelineGap>& gap) override;
    void setDropPreview(const std::optional<DropPreview>& preview) override;
    void setTrackHeight(const std::string& key, double height) override;
    // Stores a copy of the whole clip, so the clipboard survives later edits to the source clip or
    // its removal. Each call replaces the previous copy.
    void setCopiedEffects(const TimelineClip& clip) override { copiedEffects_ = clip; }
    void seekPreview(std::int64_t ms) override;
    TimelineDropAreas& dropAreas() override { return editor_.dropAreas(); }

    bool applyEditCommand(const EditCommand& edit) override;
    void undoEdit() override;
    void redoEdit() override;

    void detachClipAudio(const std::string& clipId) override;
    void askClipSpeed(const std::string& clipId) override;

private:
    EditorController& editor_;
    MediaStrips strips_;
    std::function<void(const std::string&)> askSpeed_;
    // Empty until the first copy.
    std::optional<TimelineClip> copiedEffects_;
};

}  // namespace kavro
