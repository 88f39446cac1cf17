#include "shell/projects/projects_home_controller.h"

#include <QPointer>
#include <QStringList>
#include <algorithm>

#include "shell/projects/local_copy_writer.h"
#include "shell/projects/project_file.h"
#include "shell/projects/project_list_order.h"
#include "shell/projects/project_procedures.h"

namespace kavro {
namespace {

const QString kHomeUnavailable = QStringLiteral("Impossible de charger vos projets.");
const QString kProjectsUnavailable = QStringLiteral("Accès aux projets indisponible. Réessayez.");
const QString kCreationFailed = QStringLiteral("Création impossible.");
const QString kFileOpenFailed =
    QStringLiteral("Ouverture impossible. Vérifiez le fichier et vos droits sur ce workspace.");

QString idOf(const QJsonObject& row) { return row.value("id").toString(); }

QStringList workspaceIdsOf(const QList<QJsonObject>& workspaces) {
    QStringList ids;
    for (const QJsonObject& workspace : workspaces) ids << workspace.value("workspace_id").toString();
    return ids;
}

// The project opened last in one of these workspaces, else the newest local copy among them.
std::optional<RecentProject> projectToReopen(const std::vector<RecentProject>& recent, const QStringList& ids,
                                             const QString& supportFolder, const QString& userId) {
    for (const RecentProject& entry : recent)
        if (ids.contains(QString::fromStdString(entry.workspace))) return entry;
    return findNewestLocalProject(supportFolder, userId, ids);
}

// The recent list is a convenience: one that cannot be read is an empty one.
std::vector<RecentProject> recentProjectsOrNone(const QString& supportFolder, const QString& userId) {
    try {
        return readRecentProjects(supportFolder, userId);
    } catch (...) {
        return {};
    }
}

}  // namespace

ProjectsHomeController::ProjectsHomeController(ProjectsHomeSetup setup, QObject* parent)
    : QObject(parent),
      setup_(std::move(setup)),
      localCopies_(LocalSaveQueue::create(std::make_shared<FileLocalCopyWriter>(setup_.supportFolder))) {}

ProjectsHomeController::~ProjectsHomeController() { dispose(); }

void ProjectsHomeController::dispose() { disposed_ = true; }

void ProjectsHomeController::notifyHomeListeners() {
    if (!disposed_) emit changed();
}

bool ProjectsHomeController::isRecentProject(const QString& projectId) const {
    if (!selectedWorkspace_) return false;
    const std::vector<RecentProject> recent = recentOf(*selectedWorkspace_);
    return std::any_of(recent.begin(), recent.end(),
                       [&](const RecentProject& entry) { return entry.project == projectId.toStdString(); });
}

std::vector<RecentProject> ProjectsHomeController::recentOf(const QString& workspaceId) const {
    std::vector<RecentProject> entries;
    for (const RecentProject& entry : recent_)
        if (QString::fromStdString(entry.workspace) == workspaceId) entries.push_back(entry);
    return entries;
}

void ProjectsHomeController::fail(const QString& text) {
    errorText_ = text;
    busy_ = false;
    notifyHomeListeners();
}

void ProjectsHomeController::loadProjectsHome() {
    const bool importsWaiting = setup_.importsWaiting && setup_.importsWaiting();
    QPointer<ProjectsHomeController> self(this);
    listWorkspaces(*setup_.backend)
        .then(this,
              [self, importsWaiting](const QList<QJsonObject>& workspaces) {
                  if (self && self->isLive()) self->showWorkspaces(workspaces, importsWaiting);
              })
        .onFailed(this, [self] {
            if (self) self->fail(kHomeUnavailable);
        });
}

void ProjectsHomeController::showWorkspaces(const QList<QJsonObject>& workspaces, bool importsWaited) {
    workspaces_ = workspaces;
    const QStringList ids = workspaceIdsOf(workspaces);
    QPointer<ProjectsHomeController> self(this);
    // The recent list and the local copies are files, read off the UI thread under the busy state;
    // being a convenience, one that cannot be read leaves the home without it.
    fileWork_
        .run<HomeFiles>([folder = setup_.supportFolder, userId = setup_.userId, ids] {
            HomeFiles files;
            try {
                files.recent = readRecentProjects(folder, userId);
                files.reopen = projectToReopen(files.recent, ids, folder, userId);
            } catch (...) {
            }
            return files;
        })
        .then(this, [self, ids, importsWaited](const HomeFiles& files) {
            if (self && self->isLive()) self->showHome(ids, files, importsWaited);
        });
}

void ProjectsHomeController::showHome(const QStringList& ids, const HomeFiles& files, bool importsWaited) {
    recent_ = files.recent;
    busy_ = false;
    const std::optional<RecentProject>& candidate = files.reopen;
    notifyHomeListeners();
    const std::optional<QString> workspace = candidate
                                                 ? std::optional(QString::fromStdString(candidate->workspace))
                                             : ids.isEmpty() ? std::nullopt
                                                             : std::optional(ids.first());
    if (!workspace) return;
    loadWorkspaceProjects(*workspace);
    // The last project reopens once its workspace's list has come, unless imports wait.
    if (!candidate || importsWaited) return;
    reopenProject_ = QString::fromStdString(candidate->project);
    reopenGeneration_ = loadGeneration_;
}

void ProjectsHomeController::loadWorkspaceProjects(const QString& workspaceId) {
    if (workspaceId.isEmpty()) return;
    const int generation = ++loadGeneration_;
    selectedWorkspace_ = workspaceId;
    projects_.clear();
    errorText_.reset();
    busy_ = true;
    notifyHomeListeners();
    QPointer<ProjectsHomeController> self(this);
    const auto current = [self, generation] {
        return self && self->isLive() && self->loadGeneration_ == generation;
    };
    listWorkspaceProjects(*setup_.backend, workspaceId)
        .then(this,
              [self, current, workspaceId, generation](const QList<QJsonObject>& rows) {
                  if (current()) self->showWorkspaceProjects(workspaceId, generation, rows);
              })
        .onFailed(this, [self, current] {
            if (current()) self->fail(kProjectsUnavailable);
        });
}

void ProjectsHomeController::showWorkspaceProjects(const QString& workspaceId, int generation,
                                                   const QList<QJsonObject>& rows) {
    projects_ = orderByRecent(rows, recentOf(workspaceId));
    busy_ = false;
    notifyHomeListeners();
    if (!reopenProject_ || reopenGeneration_ != generation) return;
    const QString reopen = *std::exchange(reopenProject_, std::nullopt);
    if (setup_.importsWaiting && setup_.importsWaiting()) return;
    for (const QJsonObject& project : projects_)
        if (idOf(project) == reopen) return openProject(project);
}

void ProjectsHomeController::openProject(const QJsonObject& project) {
    if (opening_ || disposed_ || !selectedWorkspace_) return;
    opening_ = true;
    const QString workspaceId = *selectedWorkspace_;
    rememberRecentProject(workspaceId, project);
    emit openRequested(workspaceId, project);
}

void ProjectsHomeController::rememberRecentProject(const QString& workspaceId, const QJsonObject& project) {
    QPointer<ProjectsHomeController> self(this);
    fileWork_
        .run<std::vector<RecentProject>>([folder = setup_.supportFolder, userId = setup_.userId, workspaceId,
                                          projectId = idOf(project),
                                          name = project.value("name").toString()] {
            try {
                addRecentProject(folder, userId, workspaceId, projectId, name);
            } catch (...) {
                // The recent list is a convenience; opening goes on without it.
            }
            return recentProjectsOrNone(folder, userId);
        })
        .then(this, [self](const std::vector<RecentProject>& recent) {
            if (self) self->recent_ = recent;
        });
}

void ProjectsHomeController::editorClosed(const QString& workspaceId) {
    if (disposed_) return;
    opening_ = false;
    busy_ = true;  // the list comes anew, after the recent list is read
    notifyHomeListeners();
    QPointer<ProjectsHomeController> self(this);
    // Queued after the write of the opened project, so the list read here already holds it.
    fileWork_
        .run<std::vector<RecentProject>>([folder = setup_.supportFolder, userId = setup_.userId] {
            return recentProjectsOrNone(folder, userId);
        })
        .then(this, [self, workspaceId](const std::vector<RecentProject>& recent) {
            if (!self || !self->isLive()) return;
            self->recent_ = recent;
            self->loadWorkspaceProjects(workspaceId);
        });
}

void ProjectsHomeController::createProject(const QString& name) {
    if (disposed_ || !selectedWorkspace_) return;
    busy_ = true;
    notifyHomeListeners();
    QPointer<ProjectsHomeController> self(this);
    createWorkspaceProject(*setup_.backend, *selectedWorkspace_, name)
        .then(this,
              [self](const QJsonObject& created) {
                  if (!self) return;
                  self->busy_ = false;
                  self->notifyHomeListeners();
                  self->openProject(created);
              })
        .onFailed(this, [self] {
            if (self) self->fail(kCreationFailed);
        });
}

void ProjectsHomeController::importProjectFile(const QString& path) {
    if (disposed_ || !selectedWorkspace_) return;
    errorText_.reset();  // the notice of an earlier attempt is not this one's
    busy_ = true;
    notifyHomeListeners();
    QPointer<ProjectsHomeController> self(this);
    // A file on a slow disk or a network folder is read off the UI thread, under the busy state.
    fileWork_
        .run<std::shared_ptr<ProjectFileContent>>(
            [path] { return std::make_shared<ProjectFileContent>(readProjectFile(path)); })
        .then(this, [self](QFuture<std::shared_ptr<ProjectFileContent>> read) {
            if (!self || !self->isLive()) return;
            try {
                self->importProjectContent(read.result());
            } catch (...) {
                self->fail(kFileOpenFailed);
            }
        });
}

void ProjectsHomeController::importProjectContent(const std::shared_ptr<ProjectFileContent>& project) {
    if (!selectedWorkspace_) return fail(kFileOpenFailed);
    const QString workspaceId = *selectedWorkspace_;
    QPointer<ProjectsHomeController> self(this);
    BackendClient& backend = *setup_.backend;
    createWorkspaceProject(backend, workspaceId, QString::fromStdString(project->name))
        .then(this,
              [&backend, workspaceId, project](const QJsonObject& created) {
                  return callSaveProjectRpc(backend, workspaceId, idOf(created),
                                            created.value("revision").toInteger(), project->document)
                      .then([created](const QJsonObject& saved) {
                          QJsonObject opened = created;
                          opened["revision"] = saved.value("revision");
                          return opened;
                      });
              })
        .unwrap()
        .then(this,
              [self, workspaceId, project](const QJsonObject& opened) {
                  if (!self) return;
                  self->localCopies_->queueLocalSave(
                      {self->setup_.userId, workspaceId, idOf(opened), opened.value("revision").toInteger(),
                       project->document, project->paths, false},
                      {});
                  self->busy_ = false;
                  self->notifyHomeListeners();
                  self->openProject(opened);
              })
        .onFailed(this, [self] {
            if (self) self->fail(kFileOpenFailed);
        });
}

void ProjectsHomeController::addImportedProject(const QString& workspaceId, const QJsonObject& project) {
    rememberRecentProject(workspaceId, project);
    if (disposed_ || selectedWorkspace_ != workspaceId) return;
    projects_.erase(std::remove_if(projects_.begin(), projects_.end(),
                                   [&](const QJsonObject& row) { return idOf(row) == idOf(project); }),
                    projects_.end());
    projects_.prepend(project);
    notifyHomeListeners();
}

}  // namespace kavro
