#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "document/timeline_clip.h"
#include "workspace/monitor/studio_tool.h"

namespace kavro {

inline constexpr std::size_t kMaxPenPoints = 64;
inline const QString kMaskNeedsClipText =
    QStringLiteral("Sélectionnez d’abord une vidéo, une image ou un texte à masquer.");

// What the monitor needs of the editor controller: the selection, the tools, the pen points being
// drawn, the edit gate and the status message.
class MonitorEditor {
public:
    virtual ~MonitorEditor() = default;

    virtual std::optional<TimelineClip> selectedClip() const = 0;
    virtual void selectClip(const std::string& clipId) = 0;
    virtual bool isEditingAllowed() const = 0;
    virtual qint64 playhead() const = 0;
    // One edit replacing the document's clip of that id; a refusal becomes the status message.
    virtual void applyThroughEditor(const TimelineClip& clip) = 0;
    virtual void setEditorStatus(const QString& message) = 0;
    // Adds the 5-second text clip "Votre texte" at the playhead through the edit gate; the id of
    // the new clip, or nothing when the edit was refused.
    virtual std::optional<std::string> addTextClipAtPlayhead() = 0;

    virtual StudioTool studioTool() const = 0;
    virtual void setStudioTool(StudioTool tool) = 0;
    virtual const std::vector<MaskPoint>& penPoints() const = 0;
    virtual void setPenPoints(std::vector<MaskPoint> points) = 0;
    virtual void notifyEditorListeners() = 0;

    // 0 fits the canvas to the monitor; kept by the editor, clamped there to 0..4.
    virtual double monitorZoom() const = 0;
    virtual void updateMonitorZoom(double zoom) = 0;
};

void selectStudioTool(MonitorEditor& editor, StudioTool tool);
// Drops the pen points and returns to the select tool.
void exitPenTool(MonitorEditor& editor);
// Appends a pen point (at most 64); from the third one on, the selected clip's mask becomes the pen
// outline drawn so far, one edit per point.
void addPenPoint(MonitorEditor& editor, const MaskPoint& point);

}  // namespace kavro
