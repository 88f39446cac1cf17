#pragma once

#include <QWidget>
#include <functional>

class QHBoxLayout;
class QLabel;
class QPushButton;

namespace kavro {

class EditorController;

// The project-level actions of the editor's title bar.
struct EditorHeaderActions {
    std::function<void()> leave{};
    std::function<void()> saveAs{};
    // After the cloud save that "Enregistrer" started (or joined) has ended, whatever its outcome.
    std::function<void()> saved{};
};

// The editor's title bar: "Projets récents" (leave), the project name cut with an ellipsis
// (at most 140 wide and 35 % of the bar), the monitor toolbar's place, then "Enregistrer sous…"
// and "Enregistrer", both enabled only while editing is allowed. Follows the controller. When the
// window is too narrow for one row, the toolbar goes to a second row under the title, so the bar
// never makes the window wider than the user wants it.
class EditorHeader : public QWidget {
    Q_OBJECT
public:
    EditorHeader(EditorController& controller, EditorHeaderActions actions, QWidget* parent = nullptr);

    const EditorHeaderActions& actions() const { return actions_; }
    // Where the monitor toolbar goes, right after the title.
    QHBoxLayout* toolbarArea() const { return toolbarArea_; }
    QPushButton* leaveButton() const { return leaveButton_; }
    QPushButton* saveAsButton() const { return saveAsButton_; }
    QPushButton* saveButton() const { return saveButton_; }
    QString shownTitle() const;
    // Whether the toolbar sits on its own row under the title.
    bool toolbarOnSecondRow() const;

    void rebuild();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void elideTitle();
    void placeToolbar();

    EditorController& controller_;
    EditorHeaderActions actions_;
    QPushButton* leaveButton_;
    QLabel* title_;
    QHBoxLayout* titleRow_;
    QHBoxLayout* toolbarRow_;
    QWidget* toolbarHost_;
    QHBoxLayout* toolbarArea_;
    QPushButton* saveAsButton_;
    QPushButton* saveButton_;
};

}  // namespace kavro
