#pragma once

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "shell/backend/file_work_queue.h"
#include "shell/projects/recent_projects.h"
#include "workspace/session/local_save_queue.h"

namespace kavro {

class BackendClient;
struct ProjectFileContent;

// What the home reads from disk when it shows: the recent list and the project to reopen.
struct HomeFiles {
    std::vector<RecentProject> recent;
    std::optional<RecentProject> reopen;
};

struct ProjectsHomeSetup {
    BackendClient* backend = nullptr;
    QString supportFolder{};
    QString userId{};
    // True while external imports wait to run: they go before reopening the last project.
    std::function<bool()> importsWaiting{};
};

// The state of the signed-in home and its calls on the backend: the workspaces the user reaches,
// the projects of the chosen one (the recently opened first), creating a project, importing a
// ".kavro" file as a new project, and which project opens. At the first load it picks the project
// opened last to reopen. Emits changed() after each change and openRequested() when a project is
// to open in an editor, never after dispose(). A list that comes back after another was asked for
// is dropped.
class ProjectsHomeController : public QObject {
    Q_OBJECT
public:
    explicit ProjectsHomeController(ProjectsHomeSetup setup, QObject* parent = nullptr);
    ~ProjectsHomeController() override;

    const QList<QJsonObject>& workspaces() const { return workspaces_; }
    const QList<QJsonObject>& projects() const { return projects_; }
    const std::optional<QString>& selectedWorkspace() const { return selectedWorkspace_; }
    const std::optional<QString>& errorText() const { return errorText_; }
    bool busy() const { return busy_; }
    // An editor opened from the home is still open.
    bool opening() const { return opening_; }
    // Not yet disposed: answers still change the home.
    bool isLive() const { return !disposed_; }
    bool isRecentProject(const QString& projectId) const;

    void loadProjectsHome();
    void loadWorkspaceProjects(const QString& workspaceId);
    // Records the project as opened last and asks for its editor, unless one is open already.
    void openProject(const QJsonObject& project);
    // The editor asked for by openProject() is gone: the list of its workspace comes again.
    void editorClosed(const QString& workspaceId);
    // Creates the project in the chosen workspace and opens it.
    void createProject(const QString& name);
    // Creates a project from a ".kavro" file in the chosen workspace, its content saved to the cloud
    // and as the local copy with the file's media paths, and opens it. The file is read off the UI
    // thread, under the busy state.
    void importProjectFile(const QString& path);
    // A project an external import created: first in the list when its workspace is shown.
    void addImportedProject(const QString& workspaceId, const QJsonObject& project);
    void dispose();

signals:
    void changed();
    void openRequested(const QString& workspaceId, const QJsonObject& project);

private:
    void notifyHomeListeners();
    void fail(const QString& text);
    // Puts the project first in the recent list, off the UI thread; the home's copy follows.
    void rememberRecentProject(const QString& workspaceId, const QJsonObject& project);
    void importProjectContent(const std::shared_ptr<ProjectFileContent>& project);
    std::vector<RecentProject> recentOf(const QString& workspaceId) const;
    void showWorkspaces(const QList<QJsonObject>& workspaces, bool importsWaited);
    void showHome(const QStringList& workspaceIds, const HomeFiles& files, bool importsWaited);
    void showWorkspaceProjects(const QString& workspaceId, int generation, const QList<QJsonObject>& rows);

    ProjectsHomeSetup setup_;
    std::shared_ptr<LocalSaveQueue> localCopies_;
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
    FileWorkQueue fileWork_;
};

}  // namespace kavro
