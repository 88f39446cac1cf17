#pragma once

#include <QImage>
#include <QObject>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "document/edit/edit_command.h"
#include "document/timeline_document.h"
#include "workspace/editor/editor_services.h"
#include "workspace/editor/editor_view_options.h"
#include "workspace/editor/timeline_drop_areas.h"
#include "workspace/timeline/timeline_drag_item.h"
#include "workspace/timeline/timeline_gaps.h"
#include "workspace/timeline/timeline_tool.h"

namespace kavro {

// What the timeline view needs of the editor it shows: the editor's state, its view options and the
// edit gate. The view builds each edit from the pure edits by id and changes the document only
// through the gate, so every gesture is one undoable edit. Its notifications come by kind: documentChanged()
// when the document or its history changed, viewStateChanged() after any other change of what it reports
// (selection, tool, gap, drop preview, track heights, the flags that stop editing), playheadMoved()
// when only the playhead moved.
class TimelineEditor : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual const TimelineDocument& document() const = 0;
    virtual bool isEditingAllowed() const = 0;
    // An export runs or the editor is busy: the ruler does not seek.
    virtual bool isBusy() const = 0;
    virtual bool canUndo() const = 0;
    virtual bool canRedo() const = 0;
    virtual std::int64_t playheadMs() const = 0;
    virtual std::optional<std::string> selectedClipId() const = 0;
    virtual TimelineTool timelineTool() const = 0;
    virtual bool magnetism() const = 0;
    virtual std::optional<TimelineGap> selectedGap() const = 0;
    virtual std::optional<DropPreview> dropPreview() const = 0;
    virtual double trackHeightFor(const std::string& key) const = 0;
    virtual std::optional<TimelineClip> copiedEffects() const = 0;
    // The kind a fade handle gives a transition with a touching neighbour, and the length a dropped
    // transition preset gets.
    virtual TransitionDefault defaultTransition() const = 0;
    // Peaks of the media item's waveform once the media cache holds them; null before. The cache
    // keeps them alive.
    virtual const std::vector<double>* waveformPeaks(const std::string& assetId) const = 0;
    // A thumbnail of the media item at that source time, or a null image while none is cached.
    virtual QImage thumbnailAt(const std::string& assetId, std::int64_t sourceMs) const = 0;

    // Selecting a clip clears the selected gap.
    virtual void selectClip(const std::string& clipId) = 0;
    virtual void setTimelineTool(TimelineTool tool) = 0;
    virtual void setMagnetism(bool on) = 0;
    virtual void setSelectedGap(const std::optional<TimelineGap>& gap) = 0;
    virtual void setDropPreview(const std::optional<DropPreview>& preview) = 0;
    // Stored within 40 .. 160 px.
    virtual void setTrackHeight(const std::string& key, double height) = 0;
    virtual void setCopiedEffects(const TimelineClip& clip) = 0;
    virtual void seekPreview(std::int64_t ms) = 0;
    // The editor's registry of the lanes and zones that files dropped from the desktop land on.
    virtual TimelineDropAreas& dropAreas() = 0;

    // The edit gate: applies the edit to the current document as one undoable step, or shows the
    // refusal as a notice and returns false.
    virtual bool applyEditCommand(const EditCommand& edit) = 0;
    virtual void undoEdit() = 0;
    virtual void redoEdit() = 0;

    // The workflows that end in an edit after a wait of their own: the sound of a video clip
    // separated once the file is probed for it, the speed dialog whose render the clip then uses.
    virtual void detachClipAudio(const std::string& clipId) = 0;
    virtual void askClipSpeed(const std::string& clipId) = 0;

signals:
    void documentChanged();
    void viewStateChanged();
    void playheadMoved();
};

}  // namespace kavro
