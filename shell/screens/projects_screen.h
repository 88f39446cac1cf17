#pragma once

#include <QJsonObject>
#include <QList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "shell/backend/file_work_queue.h"
#include "shell/projects/recent_projects.h"
#include "shell/screens/external_import_host.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace kavro {

class BackendClient;
class ScreenStack;
struct ProjectFileContent;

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

// The signed-in home: the workspaces the user reaches, the projects of the chosen one with their
// revisions (the recently opened first), creating a project, opening one, importing a ".kavro"
// file as a new project, and signing out. At start it reopens the project opened last.
class ProjectsScreen : public QWidget {
    Q_OBJECT
public:
    explicit ProjectsScreen(ProjectsScreenSetup setup, QWidget* parent = nullptr);
    ~ProjectsScreen() override;

    void loadProjectsHome();
    void loadWorkspaceProjects(const QString& workspaceId);
    void openProject(const QJsonObject& project);
    void createProjectFromDialog();
    void openProjectFile();
    void addImportedProject(const QString& workspaceId, const QJsonObject& project);

    const QList<QJsonObject>& workspaces() const { return workspaces_; }
    const QList<QJsonObject>& projects() const { return projects_; }
    const std::optional<QString>& selectedWorkspace() const { return selectedWorkspace_; }
    const std::optional<QString>& errorText() const { return errorText_; }
    bool busy() const { return busy_; }
    bool opening() const { return opening_; }
    ExternalImportHost& importHost() const { return *importHost_; }
    QComboBox* workspaceSelector() const { return selector_; }
    QPushButton* newProjectButton() const { return newProject_; }
    QPushButton* openFileButton() const { return openFile_; }
    QPushButton* signOutButton() const { return signOut_; }
    QList<QPushButton*> projectCards() const;

private:
    QWidget* buildTitleBar();
    QWidget* buildBody();
    void rebuild();
    void rebuildCards();
    void fail(const QString& text);
    void createAndOpen(const QString& name);
    void importProjectFile(const QString& path);
    void importProjectContent(const std::shared_ptr<ProjectFileContent>& project);
    // Puts the project first in the recent list, off the UI thread; the screen's copy follows.
    void recordRecentProject(const QString& workspaceId, const QJsonObject& project);
    bool isShown() const { return !disposed_; }
    std::vector<RecentProject> recentOf(const QString& workspaceId) const;

    ProjectsScreenSetup setup_;
    QList<QJsonObject> workspaces_;
    QList<QJsonObject> projects_;
    std::vector<RecentProject> recent_;
    std::optional<QString> selectedWorkspace_;
    std::optional<QString> errorText_;
    bool busy_ = true;
    bool opening_ = false;
    int loadGeneration_ = 0;
    std::optional<QString> reopenProject_;
    int reopenGeneration_ = 0;
    bool disposed_ = false;

    ExternalImportHost* importHost_ = nullptr;
    QPushButton* signOut_ = nullptr;
    QComboBox* selector_ = nullptr;
    QLabel* error_ = nullptr;
    QLabel* noWorkspace_ = nullptr;
    QWidget* actions_ = nullptr;
    QPushButton* newProject_ = nullptr;
    QPushButton* openFile_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QVBoxLayout* cards_ = nullptr;
    FileWorkQueue fileWork_;
};

// The projects in display order: by the position of their id among the recent entries (those not
// among them rank 1000, in their listed order).
QList<QJsonObject> orderByRecent(QList<QJsonObject> rows,
                                 const std::vector<RecentProject>& recentOfWorkspace);

}  // namespace kavro
