#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "workspace/timeline/timeline_editor.h"
#include "workspace/timeline/timeline_toolbar_items.h"

class QToolButton;

namespace kavro {

// The one-line toolbar above the ruler: tools, split, close gaps, magnetism, undo, redo and zoom.
// Its buttons never take the keyboard focus, so Space still reaches the editor's shortcuts.
class TimelineToolbar : public QWidget {
    Q_OBJECT

public:
    struct ZoomCallbacks {
        std::function<void()> zoomOut;
        std::function<void()> zoomIn;
        std::function<void()> fit;
    };

    TimelineToolbar(TimelineEditor& editor, ZoomCallbacks zoom, QWidget* parent = nullptr);

    // Enabling, selection and tooltips from the editor's state.
    void refresh();
    QToolButton* button(ToolbarAction action) const;

private:
    void trigger(ToolbarAction action);

    TimelineEditor& editor_;
    ZoomCallbacks zoom_;
    std::vector<std::pair<ToolbarAction, QToolButton*>> buttons_;
};

}  // namespace kavro
