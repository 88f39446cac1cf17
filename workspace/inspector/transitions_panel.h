#pragma once

#include <QWidget>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class QVBoxLayout;

namespace kavro {

class EditorController;
class TransitionPresetRow;

// The "Transitions" tab: the presets (a click joins the selected clip to the one before it, a drag
// carries the preset onto a clip edge of the timeline), the default transition and its initial
// duration, and the fade buttons of the selected clip. It follows the editor and its preferences.
class TransitionsPanel : public QWidget {
    Q_OBJECT
public:
    explicit TransitionsPanel(EditorController& editor, QWidget* parent = nullptr);

    void refresh();

    const std::vector<TransitionPresetRow*>& presetRows() const { return presets_; }
    QComboBox& defaultKind() const { return *defaultKind_; }
    QLabel& durationText() const { return *durationText_; }
    QSlider& durationSlider() const { return *durationSlider_; }
    QPushButton& fadeInButton() const { return *fadeIn_; }
    QPushButton& fadeOutButton() const { return *fadeOut_; }
    QPushButton& removeFadesButton() const { return *removeFades_; }

private:
    void addDefaultSection(QVBoxLayout& column);
    void addFadeButtons(QVBoxLayout& column);

    EditorController& editor_;
    std::vector<TransitionPresetRow*> presets_;
    QComboBox* defaultKind_ = nullptr;
    QLabel* durationText_ = nullptr;
    QSlider* durationSlider_ = nullptr;
    QPushButton* fadeIn_ = nullptr;
    QPushButton* fadeOut_ = nullptr;
    QPushButton* removeFades_ = nullptr;
};

}  // namespace kavro
