#pragma once

#include <QJsonObject>
#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

#include "shell/projects/projects_home_controller.h"
#include "shell/screens/external_import_host.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace kavro {

class BackendClient;
class ScreenStack;

struct ProjectsScreenSetup {
    BackendClient* backend = nullptr;
    QString supportFolder{};
    QString userId{};
    ImportRequestCoordinator* coordinator = nullptr;
    OpenEditorRegistry* registry = nullptr;
    ScreenStack* stack = nullptr;
    // Makes an editor screen on the project; `ready` may be empty.
    std::function<EditorScreen*(const QString& workspaceId, const QString& projectId,
                                std::function<void(bool)> ready)>
        makeEditor{};
    std::function<void()> signOut{};
    // Shows the licences of the libraries and fonts the application ships, over the screen.
    std::function<void(QWidget* screen)> showLicences{};
    // Asks for a ".kavro" file to open; none when cancelled.
    std::function<void(std::function<void(std::optional<QString>)>)> pickProjectFile{};
};

// The signed-in home on screen: the workspace selector, the project cards (the recently opened
// marked), the buttons to create a project, open a ".kavro" file and sign out, the error text and a
// progress bar while the home is busy. Its state and backend calls live in ProjectsHomeController; the
// screen draws it, routes input to it and opens the editors it asks for.
class ProjectsScreen : public QWidget {
    Q_OBJECT
public:
    explicit ProjectsScreen(ProjectsScreenSetup setup, QWidget* parent = nullptr);
    ~ProjectsScreen() override;

    ProjectsHomeController& home() const { return *home_; }
    // Asks for the new project's name, then creates and opens it.
    void createProjectFromDialog();
    // Asks for a ".kavro" file, then imports and opens it.
    void openProjectFile();

    ExternalImportHost& importHost() const { return *importHost_; }
    QComboBox* workspaceSelector() const { return selector_; }
    QPushButton* newProjectButton() const { return newProject_; }
    QPushButton* openFileButton() const { return openFile_; }
    QPushButton* signOutButton() const { return signOut_; }
    QList<QPushButton*> projectCards() const;

private:
    QWidget* buildTitleBar();
    QWidget* buildBody();
    ExternalImportInputs importInputs();
    void pushEditor(EditorScreen* editor);
    void openEditor(const QString& workspaceId, const QJsonObject& project);
    void rebuild();
    void rebuildCards();

    ProjectsScreenSetup setup_;
    ExternalImportHost* importHost_ = nullptr;
    ProjectsHomeController* home_ = nullptr;
    QPushButton* signOut_ = nullptr;
    QComboBox* selector_ = nullptr;
    QLabel* error_ = nullptr;
    QLabel* noWorkspace_ = nullptr;
    QWidget* actions_ = nullptr;
    QPushButton* newProject_ = nullptr;
    QPushButton* openFile_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QVBoxLayout* cards_ = nullptr;
};

}  // namespace kavro
