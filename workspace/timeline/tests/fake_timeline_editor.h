/*
 * Stands in for the editor in tests of the timeline's views, holding the document, the view state
 * and the history in memory. Edits run at once on the held document: a success stores the old
 * document for undo and announces the change, a refusal leaves its message in the notices. View
 * setters store first and then signal, so a view that reads back in its slot sees the new value.
 * Peaks and thumbnails are computed from fixed formulas, which gives the same picture on each run.
 */
#pragma once

#include <QColor>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "document/edit/animation_shift.h"
#include "document/edit/clip_placement.h"
#include "document/edit/clip_transitions.h"
#include "document/format_error.h"
#include "workspace/timeline/timeline_editor.h"
#include "workspace/timeline/track_rows.h"

namespace kavro::test {

// An editor with a simple history of its own: the pure edits the view submits run on its document.
// The calls of the editor's own workflows (detach, speed) are recorded.
class FakeTimelineEditor : public TimelineEditor {
public:
    explicit FakeTimelineEditor(TimelineDocument document) : document_(std::move(document)) {}

    // State the tests set.
    bool editingAllowed = true;
    // Writing these fields directly emits no signal; a view hears of a new playhead through
    // setPlayhead.
    bool busy = false;
    std::int64_t playhead = 0;
    std::vector<std::string> calls;
    std::vector<std::string> notices;
    // Both stacks hold whole documents with the newest at the back.
    std::vector<TimelineDocument> undo;
    std::vector<TimelineDocument> redo;
    // Holds just the heights that were set; other rows get the default. A value written here
    // directly is not clamped, unlike one given to setTrackHeight.
    std::map<std::string, double> heights;

    void setPlayhead(std::int64_t ms) {
        playhead = ms;
        emit playheadMoved();
    }

    const TimelineDocument& document() const override { return document_; }
    bool isEditingAllowed() const override { return editingAllowed; }
    bool isBusy() const override { return busy; }
    bool canUndo() const override { return !undo.empty(); }
    bool canRedo() const override { return !redo.empty(); }
    std::int64_t playheadMs() const override { return playhead; }
    std::optional<std::string> selectedClipId() const override { return selected_; }
    TimelineTool timelineTool() const override { return tool_; }
    bool magnetism() const override { return magnetism_; }
    std::optional<TimelineGap> selectedGap() const override { return gap_; }
    std::optional<DropPreview> dropPreview() const override { return preview_; }
    double trackHeightFor(const std::string& key) const override {
        const auto it = heights.find(key);
        return it == heights.end() ? kDefaultTrackHeight : it->second;
    }
    std::optional<TimelineClip> copiedEffects() const override { return copied_; }
    TransitionDefault defaultTransition() const override { return {QStringLiteral("dissolve"), 500}; }
    // Like the media cache, the same peaks and pictures once made.
    const std::vector<double>* waveformPeaks(const std::string& assetId) const override {
        // Filled on the first call and not changed afterwards, so the pointer handed out stays
        // good for as long as the editor lives.
        if (peaks_.empty()) {
            for (int i = 0; i < 400; ++i)
                peaks_.push_back(0.15 + 0.7 * std::abs(std::sin(i * 0.21) * std::cos(i * 0.043)));
        }
        return assetId.empty() ? nullptr : &peaks_;
    }
    QImage thumbnailAt(const std::string& assetId, std::int64_t sourceMs) const override {
        // Only ids that start with "v" or "p" have pictures, so "m1" gets a null image.
        if (assetId.rfind("v", 0) != 0 && assetId.rfind("p", 0) != 0) return {};
        // The hue moves by one for each 40 ms of source: 2000 ms gives 50. It starts over after
        // 360 * 40 = 14400 ms.
        const int hue = static_cast<int>((sourceMs / 40) % 360);
        // Looking up a new hue inserts a null image, so null means not painted yet. The key is the
        // hue alone, so two assets at the same source time share a picture.
        QImage& image = thumbnails_[hue];
        if (!image.isNull()) return image;
        image = QImage(160, 90, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, 160, 90);
        gradient.setColorAt(0, QColor::fromHsv(hue, 120, 150));
        gradient.setColorAt(1, QColor::fromHsv((hue + 60) % 360, 160, 70));
        painter.fillRect(image.rect(), gradient);
        return image;
    }

    // Selecting a clip drops the selected gap, while setSelectedGap leaves the clip selected.
    void selectClip(const std::string& clipId) override {
        selected_ = clipId;
        gap_.reset();
        emit viewStateChanged();
    }
    void setTimelineTool(TimelineTool tool) override {
        tool_ = tool;
        emit viewStateChanged();
    }
    void setMagnetism(bool on) override {
        magnetism_ = on;
        emit viewStateChanged();
    }
    void setSelectedGap(const std::optional<TimelineGap>& gap) override {
        gap_ = gap;
        emit viewStateChanged();
    }
    void setDropPreview(const std::optional<DropPreview>& preview) override {
        preview_ = preview;
        emit viewStateChanged();
    }
    void setTrackHeight(const std::string& key, double height) override {
        heights[key] = clampTrackHeight(height);
        emit viewStateChanged();
    }
    void setCopiedEffects(const TimelineClip& clip) override { copied_ = clip; }
    // The call is recorded, as "seek 1500" for instance, and also moves the playhead, so the views
    // follow as they would on a real seek.
    void seekPreview(std::int64_t ms) override {
        calls.push_back("seek " + std::to_string(ms));
        setPlayhead(ms);
    }

    TimelineDropAreas& dropAreas() override { return dropAreas_; }

    // Returns true just when the document was replaced. When editing is not allowed it returns
    // false without running the edit or leaving a notice.
    bool applyEditCommand(const EditCommand& edit) override {
        if (!editingAllowed) return false;
        try {
            // The edit runs before the history is touched, so one that throws FormatError leaves
            // the document and both stacks as they were. Another kind of exception passes on to
            // the test.
            TimelineDocument next = edit(document_);
            undo.push_back(document_);
            // A new edit starts from the current document, so the undone ones no longer follow
            // from it.
            redo.clear();
            document_ = std::move(next);
        } catch (const FormatError& error) {
            notices.push_back(error.what());
            return false;
        }
        // Sent outside the try block, so an error thrown by a listener is not taken for a refused
        // edit.
        emit documentChanged();
        return true;
    }
    // The current document goes to the redo stack before it is replaced, which lets redoEdit bring
    // it back. With an empty stack nothing changes and no signal is sent. Neither method looks at
    // editingAllowed.
    void undoEdit() override {
        if (undo.empty()) return;
        redo.push_back(document_);
        document_ = undo.back();
        undo.pop_back();
        emit documentChanged();
    }
    void redoEdit() override {
        if (redo.empty()) return;
        undo.push_back(document_);
        document_ = redo.back();
        redo.pop_back();
        emit documentChanged();
    }

    // These two leave the document alone; a test reads the entry, such as "detach c1", to see that
    // the view asked.
    void detachClipAudio(const std::string& id) override { calls.push_back("detach " + id); }
    void askClipSpeed(const std::string& id) override { calls.push_back("speed " + id); }

private:
    TimelineDocument document_;
    std::optional<std::string> selected_;
    TimelineTool tool_ = TimelineTool::select;
    bool magnetism_ = true;
    std::optional<TimelineGap> gap_;
    std::optional<DropPreview> preview_;
    std::optional<TimelineClip> copied_;
    TimelineDropAreas dropAreas_;
    // Filled from const getters on first use, hence mutable.
    mutable std::vector<double> peaks_;
    mutable std::map<int, QImage> thumbnails_;
};

}  // namespace kavro::test
