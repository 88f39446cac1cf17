#pragma once

#include <QWidget>
#include <optional>

#include "document/timeline_clip.h"
#include "workspace/inspector/inspector_actions.h"

class QStackedWidget;
class QTabBar;

namespace kavro {

class EditorController;
class EffectsPage;
class ParametersPage;
class TransitionsPanel;

// "Effets et paramètres": the selected clip's settings under three tabs, "Paramètres", "Effets" and
// "Transitions". It follows the editor's notifications (selection, edits, undo) and keeps the chosen
// tab. The pages of a clip are refreshed in place, so typing and drags survive the edits they make,
// and rebuilt when the clip they show is another or needs other controls.
class ClipInspectorPanel : public QWidget {
    Q_OBJECT
public:
    enum Tab { parameters = 0, effects = 1, transitions = 2 };

    explicit ClipInspectorPanel(EditorController& editor, InspectorActions actions = {},
                                QWidget* parent = nullptr);

    QTabBar& tabBar() const { return *tabs_; }
    void chooseTab(Tab tab);
    // The pages on show; none while no clip is selected.
    ParametersPage* parametersPage() const { return parameters_; }
    EffectsPage* effectsPage() const { return effects_; }
    TransitionsPanel& transitionsPanel() const { return *transitions_; }
    // The current page of the chosen tab.
    QWidget* currentPage() const;

    void rebuild();

private:
    void showParameters(const std::optional<TimelineClip>& clip, bool editable);
    void showEffects(const std::optional<TimelineClip>& clip, bool editable);
    void setPage(QWidget*& slot, QWidget* page);

    EditorController& editor_;
    InspectorActions actions_;
    QTabBar* tabs_;
    QStackedWidget* pages_;
    QWidget* parametersSlot_ = nullptr;
    QWidget* effectsSlot_ = nullptr;
    ParametersPage* parameters_ = nullptr;
    EffectsPage* effects_ = nullptr;
    TransitionsPanel* transitions_;
    std::string effectsClipId_;
};

}  // namespace kavro
