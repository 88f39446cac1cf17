#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <vector>

#include "workspace/editor/editor_controller.h"
#include "workspace/monitor/monitor_tools.h"

class QToolButton;

namespace kavro {

// The actions the editor screen gives the monitor toolbar; a missing one leaves its button out.
struct MonitorToolbarActions {
    std::function<void()> importMedia;
    std::function<void()> saveCompositionPng;
    std::function<void()> openCaptureApp;
    std::function<void()> openSpeechTools;
    std::function<void()> exportTimeline;
};

// The row of buttons in the editor's header: import, the nine monitor tools, undo, redo, remove,
// PNG capture, the capture program, the speech tools and export, each with its tooltip, enabled by
// what the editor allows now. The active tool shows checked.
class MonitorToolbar : public QWidget {
    Q_OBJECT

public:
    MonitorToolbar(EditorController& editor, MonitorToolbarActions actions, QWidget* parent = nullptr);

    // The button with that tooltip, or null.
    QToolButton* buttonFor(const QString& tooltip) const;

private:
    QToolButton* addButton(const QString& glyph, const QString& tooltip, std::function<void()> action);
    void addTool(StudioTool tool, const QString& glyph, const QString& tooltip);
    void refresh();

    EditorController& editor_;
    std::map<StudioTool, QToolButton*> tools_;
    std::vector<std::pair<QToolButton*, bool MonitorToolbarEnabling::*>> enabling_;
};

}  // namespace kavro
