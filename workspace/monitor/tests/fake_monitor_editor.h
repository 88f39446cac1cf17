/*
 * Holds the document, selection, tool and zoom in public members, so that a test can set them up
 * and read the results directly. Edits build a new document from a changed copy of the clip list
 * and replace the old one. Accepted clips are gathered in edits, while a refusal leaves its text
 * in status.
 */
#pragma once

#include <algorithm>
#include <vector>

#include "document/format_error.h"
#include "document/timeline_document.h"
#include "workspace/monitor/monitor_editor.h"

namespace kavro {

// An editor over one document: every applied clip is one recorded edit, refused on a locked track.
class FakeMonitorEditor final : public MonitorEditor {
public:
    explicit FakeMonitorEditor(TimelineDocument document) : document(std::move(document)) {}

    // Looked up anew in the document, so it shows the latest edit; empty without a selection or
    // when the selected clip is gone.
    std::optional<TimelineClip> selectedClip() const override {
        for (const TimelineClip& clip : document.clips())
            if (selectedId && clip.id == *selectedId) return clip;
        return std::nullopt;
    }
    void selectClip(const std::string& clipId) override { selectedId = clipId; }
    bool isEditingAllowed() const override { return editingAllowed; }
    qint64 playhead() const override { return playheadMs; }
    void applyThroughEditor(const TimelineClip& clip) override {
        try {
            std::vector<TimelineClip> clips(document.clips().begin(), document.clips().end());
            // A clip with an unknown id replaces nothing, yet is still recorded below if its track
            // allows it.
            std::replace_if(clips.begin(), clips.end(), [&](const TimelineClip& c) { return c.id == clip.id; }, clip);
            const auto& track = trackById(document, clip.trackId);
            // Thrown before the document is assigned, so a refused edit changes neither the
            // document nor edits.
            if (track.locked) throw FormatError("Déverrouillez la piste avant de modifier ce clip.");
            document = copyTimelineWith(document, {.clips = SharedList<TimelineClip>(clips)});
            edits.push_back(clip);
        } catch (const FormatError& refusal) {
            status = QString::fromStdString(refusal.what());
        }
    }
    void setEditorStatus(const QString& message) override { status = message; }
    // Neither selects the new clip nor records it in edits, and does not look at the track's lock.
    std::optional<std::string> addTextClipAtPlayhead() override {
        TimelineClip text;
        // Numbered by the clips already there: in a document of two clips the new one is "text-2".
        text.id = "text-" + std::to_string(document.clips().size());
        text.kind = ClipKind::text;
        text.text = "Votre texte";
        text.label = "Votre texte";
        text.trackId = "v2";
        // Each clip already in the document shifts the text by its length of 5000 ms, so repeated
        // additions at one playhead do not overlap. With two clips and the playhead at 1000 it
        // starts at 11000.
        text.atMs = playheadMs + static_cast<qint64>(document.clips().size()) * 5000;
        text.endMs = 5000;
        std::vector<TimelineClip> clips(document.clips().begin(), document.clips().end());
        clips.push_back(text);
        document = copyTimelineWith(document, {.clips = SharedList<TimelineClip>(clips)});
        return text.id;
    }
    StudioTool studioTool() const override { return tool; }
    void setStudioTool(StudioTool value) override { tool = value; }
    const std::vector<MaskPoint>& penPoints() const override { return pen; }
    void setPenPoints(std::vector<MaskPoint> points) override { pen = std::move(points); }
    void notifyEditorListeners() override { ++notifications; }
    double monitorZoom() const override { return zoom; }
    void updateMonitorZoom(double value) override { zoom = std::clamp(value, 0.0, 4.0); }

    TimelineDocument document;
    std::optional<std::string> selectedId;
    // Only reported through isEditingAllowed; applyThroughEditor does not consult it.
    bool editingAllowed = true;
    qint64 playheadMs = 0;
    std::vector<TimelineClip> edits;
    QString status;
    StudioTool tool = StudioTool::select;
    std::vector<MaskPoint> pen;
    int notifications = 0;
    double zoom = 0.0;
};

}  // namespace kavro
