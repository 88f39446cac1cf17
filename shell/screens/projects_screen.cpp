#include "shell/screens/projects_screen.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "shell/imports/import_request_coordinator.h"
#include "shell/projects/local_copy_writer.h"
#include "shell/projects/project_file.h"
#include "shell/projects/project_procedures.h"
#include "shell/screens/brand_logo.h"
#include "shell/screens/editor_screen.h"
#include "shell/screens/screen_dialogs.h"
#include "shell/screens/screen_stack.h"
#include "workspace/session/local_save_queue.h"

namespace kavro {
namespace {

constexpr int kNotRecentRank = 1000;
const char kImportFileFailure[] = "Ouverture impossible. Vérifiez le fichier et vos droits sur ce workspace.";

QString idOf(const QJsonObject& row) { return row.value("id").toString(); }

}  // namespace

QList<QJsonObject> orderByRecent(QList<QJsonObject> rows,
                                 const std::vector<RecentProject>& recentOfWorkspace) {
    const auto rank = [&](const QJsonObject& row) {
        const std::string id = idOf(row).toStdString();
        for (std::size_t i = 0; i < recentOfWorkspace.size(); ++i)
            if (recentOfWorkspace[i].project == id) return static_cast<int>(i);
        return kNotRecentRank;
    };
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
    return rows;
}

ProjectsScreen::ProjectsScreen(ProjectsScreenSetup setup, QWidget* parent)
    : QWidget(parent), setup_(std::move(setup)) {
    setObjectName("projectsScreen");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildTitleBar());
    ExternalImportInputs inputs{
        .backend = setup_.backend,
        .supportFolder = setup_.supportFolder,
        .userId = setup_.userId,
        .coordinator = setup_.coordinator,
        .registry = setup_.registry,
        .currentWorkspace = [this] { return selectedWorkspace_; },
        .ready = [this] { return !busy_; },
        .homeIsCurrent = [this] { return !disposed_ && setup_.stack->isTopScreen(this); },
        .openEditor =
            [this](const QString& workspaceId, const QString& projectId, std::function<void(bool)> ready,
                   std::function<void()> closed) {
                EditorScreen* editor = setup_.makeEditor(workspaceId, projectId, std::move(ready));
                connect(editor, &EditorScreen::closeRequested, this,
                        [this, editor] { setup_.stack->removeScreen(editor); });
                connect(editor, &QObject::destroyed, this, [closed] { closed(); });
                setup_.stack->pushScreen(editor);
            },
        .addImportedProject = [this](
                                  const QString& workspaceId,
                                  const QJsonObject& project) { addImportedProject(workspaceId, project); },
    };
    importHost_ = new ExternalImportHost(buildBody(), std::move(inputs), this);
    layout->addWidget(importHost_, 1);
    rebuild();
    QPointer<ProjectsScreen> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self) self->loadProjectsHome();
    });
}

ProjectsScreen::~ProjectsScreen() { disposed_ = true; }

QWidget* ProjectsScreen::buildTitleBar() {
    auto* bar = new QWidget(this);
    bar->setObjectName("projectsTitleBar");
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet("#projectsTitleBar { background: #0E1420; border-bottom: 1px solid #1E2A3A; }");
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 8, 16, 8);
    row->addWidget(new BrandLogo(48, bar));
    row->addSpacing(12);
    auto* title = new QLabel("Vos projets", bar);
    title->setObjectName("projectsTitle");
    title->setStyleSheet("font-size: 20px; font-weight: bold;");
    title->setMinimumWidth(40);
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(title, 1);
    if (setup_.showLicences) {
        auto* licences = new QPushButton("Licences", bar);
        licences->setObjectName("licencesButton");
        licences->setFlat(true);
        connect(licences, &QPushButton::clicked, this, [this] { setup_.showLicences(this); });
        row->addWidget(licences);
    }
    signOut_ = new QPushButton(bar);
    signOut_->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    signOut_->setToolTip("Déconnexion");
    signOut_->setFlat(true);
    connect(signOut_, &QPushButton::clicked, this, [this] {
        if (setup_.signOut) setup_.signOut();
    });
    row->addWidget(signOut_);
    return bar;
}

QWidget* ProjectsScreen::buildBody() {
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* page = new QWidget;
    auto* centre = new QHBoxLayout(page);
    auto* body = new QWidget(page);
    body->setMaximumWidth(1100);
    centre->addWidget(body);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(12);
    auto* heading = new QLabel("Projets récents", body);
    heading->setStyleSheet("font-size: 17px; font-weight: bold;");
    column->addWidget(heading);
    selector_ = new QComboBox(body);
    selector_->setObjectName("workspaceSelector");
    connect(selector_, QOverload<int>::of(&QComboBox::activated), this,
            [this](int index) { loadWorkspaceProjects(selector_->itemData(index).toString()); });
    column->addWidget(selector_);
    error_ = new QLabel(body);
    error_->setObjectName("projectsError");
    error_->setStyleSheet("color: #FFAB40;");
    error_->setWordWrap(true);
    column->addWidget(error_);
    noWorkspace_ = new QLabel("Aucun workspace accessible.", body);
    column->addWidget(noWorkspace_);
    actions_ = new QWidget(body);
    auto* actionRow = new QHBoxLayout(actions_);
    actionRow->setContentsMargins(0, 0, 0, 0);
    newProject_ = new QPushButton("Nouveau projet", actions_);
    connect(newProject_, &QPushButton::clicked, this, &ProjectsScreen::createProjectFromDialog);
    openFile_ = new QPushButton("Ouvrir un fichier .kavro", actions_);
    connect(openFile_, &QPushButton::clicked, this, &ProjectsScreen::openProjectFile);
    actionRow->addWidget(newProject_);
    actionRow->addWidget(openFile_);
    actionRow->addStretch(1);
    column->addWidget(actions_);
    progress_ = new QProgressBar(body);
    progress_->setRange(0, 0);
    progress_->setTextVisible(false);
    progress_->setFixedHeight(4);
    column->addWidget(progress_);
    cards_ = new QVBoxLayout;
    cards_->setSpacing(8);
    column->addLayout(cards_);
    column->addStretch(1);
    scroll->setWidget(page);
    return scroll;
}

QList<QPushButton*> ProjectsScreen::projectCards() const {
    QList<QPushButton*> cards;
    for (int i = 0; i < cards_->count(); ++i)
        if (auto* card = qobject_cast<QPushButton*>(cards_->itemAt(i)->widget())) cards.append(card);
    return cards;
}

std::vector<RecentProject> ProjectsScreen::recentOf(const QString& workspaceId) const {
    std::vector<RecentProject> entries;
    for (const RecentProject& entry : recent_)
        if (QString::fromStdString(entry.workspace) == workspaceId) entries.push_back(entry);
    return entries;
}

void ProjectsScreen::rebuild() {
    selector_->clear();
    for (const QJsonObject& workspace : workspaces_)
        selector_->addItem(workspace.value("name").toString(), workspace.value("workspace_id").toString());
    if (selectedWorkspace_) selector_->setCurrentIndex(selector_->findData(*selectedWorkspace_));
    selector_->setEnabled(!busy_);
    selector_->setVisible(!workspaces_.isEmpty());
    error_->setVisible(errorText_.has_value());
    error_->setText(errorText_.value_or(QString()));
    noWorkspace_->setVisible(workspaces_.isEmpty() && !busy_);
    actions_->setVisible(selectedWorkspace_.has_value());
    newProject_->setEnabled(!busy_);
    openFile_->setEnabled(!busy_);
    progress_->setVisible(busy_);
    rebuildCards();
}

void ProjectsScreen::rebuildCards() {
    while (QLayoutItem* item = cards_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const std::vector<RecentProject> recent =
        selectedWorkspace_ ? recentOf(*selectedWorkspace_) : std::vector<RecentProject>{};
    for (const QJsonObject& project : projects_) {
        const bool isRecent = std::any_of(recent.begin(), recent.end(), [&](const RecentProject& entry) {
            return entry.project == idOf(project).toStdString();
        });
        auto* card = new QPushButton(QString("%1\nRévision %2    ›")
                                         .arg(project.value("name").toString())
                                         .arg(project.value("revision").toInteger()));
        card->setObjectName("projectCard:" + idOf(project));
        card->setIcon(style()->standardIcon(isRecent ? QStyle::SP_DialogApplyButton : QStyle::SP_FileIcon));
        card->setStyleSheet(
            "text-align: left; padding: 12px; background: #111826; border: 1px solid #1E2A3A; "
            "border-radius: 8px;");
        connect(card, &QPushButton::clicked, this, [this, project] {
            if (!busy_) openProject(project);
        });
        cards_->addWidget(card);
    }
}

void ProjectsScreen::fail(const QString& text) {
    errorText_ = text;
    busy_ = false;
    rebuild();
}

void ProjectsScreen::loadProjectsHome() {
    const bool importsWaiting = setup_.coordinator && setup_.coordinator->hasPendingImports();
    QPointer<ProjectsScreen> self(this);
    listWorkspaces(*setup_.backend)
        .then(this,
              [self, importsWaiting](const QList<QJsonObject>& workspaces) {
                  if (!self) return;
                  self->workspaces_ = workspaces;
                  self->recent_ = readRecentProjects(self->setup_.supportFolder, self->setup_.userId);
                  self->busy_ = false;
                  QStringList ids;
                  for (const QJsonObject& workspace : workspaces)
                      ids << workspace.value("workspace_id").toString();
                  std::optional<RecentProject> candidate;
                  for (const RecentProject& entry : self->recent_)
                      if (ids.contains(QString::fromStdString(entry.workspace))) {
                          candidate = entry;
                          break;
                      }
                  if (!candidate)
                      candidate =
                          findNewestLocalProject(self->setup_.supportFolder, self->setup_.userId, ids);
                  self->rebuild();
                  const std::optional<QString> workspace =
                      candidate ? std::optional(QString::fromStdString(candidate->workspace))
                                : (ids.isEmpty() ? std::nullopt : std::optional(ids.first()));
                  if (!workspace) return;
                  self->loadWorkspaceProjects(*workspace);
                  // The last project reopens once its workspace's list has come, unless imports wait.
                  if (!candidate || importsWaiting) return;
                  self->reopenProject_ = QString::fromStdString(candidate->project);
                  self->reopenGeneration_ = self->loadGeneration_;
              })
        .onFailed(this, [self] {
            if (self) self->fail("Impossible de charger vos projets.");
        });
}

void ProjectsScreen::loadWorkspaceProjects(const QString& workspaceId) {
    if (workspaceId.isEmpty()) return;
    const int generation = ++loadGeneration_;
    selectedWorkspace_ = workspaceId;
    projects_.clear();
    errorText_.reset();
    busy_ = true;
    rebuild();
    QPointer<ProjectsScreen> self(this);
    const auto current = [self, generation] {
        return self && !self->disposed_ && self->loadGeneration_ == generation;
    };
    listWorkspaceProjects(*setup_.backend, workspaceId)
        .then(this,
              [self, current, workspaceId, generation](const QList<QJsonObject>& rows) {
                  if (!current()) return;
                  self->projects_ = orderByRecent(rows, self->recentOf(workspaceId));
                  self->busy_ = false;
                  self->rebuild();
                  if (!self->reopenProject_ || self->reopenGeneration_ != generation) return;
                  const QString reopen = *std::exchange(self->reopenProject_, std::nullopt);
                  const bool importWaiting =
                      self->setup_.coordinator && self->setup_.coordinator->hasPendingImports();
                  if (importWaiting) return;
                  for (const QJsonObject& project : self->projects_)
                      if (idOf(project) == reopen) return self->openProject(project);
              })
        .onFailed(this, [self, current] {
            if (!current()) return;
            self->errorText_ = "Accès aux projets indisponible. Réessayez.";
            self->busy_ = false;
            self->rebuild();
        });
}

void ProjectsScreen::openProject(const QJsonObject& project) {
    if (opening_ || disposed_ || !selectedWorkspace_) return;
    opening_ = true;
    const QString workspaceId = *selectedWorkspace_;
    recordRecentProject(workspaceId, project);
    EditorScreen* editor = setup_.makeEditor(workspaceId, idOf(project), {});
    connect(editor, &EditorScreen::closeRequested, this,
            [this, editor] { setup_.stack->removeScreen(editor); });
    QPointer<ProjectsScreen> self(this);
    connect(editor, &QObject::destroyed, this, [self, workspaceId] {
        if (!self || self->disposed_) return;
        self->opening_ = false;
        self->recent_ = readRecentProjects(self->setup_.supportFolder, self->setup_.userId);
        self->loadWorkspaceProjects(workspaceId);
        self->importHost_->scheduleImportProcessing();
    });
    setup_.stack->pushScreen(editor);
}

void ProjectsScreen::createProjectFromDialog() {
    QPointer<ProjectsScreen> self(this);
    askTextInput(this, "Nouveau projet", [self](std::optional<QString> name) {
        if (self && name && !self->disposed_) self->createAndOpen(*name);
    });
}

void ProjectsScreen::createAndOpen(const QString& name) {
    if (!selectedWorkspace_) return;
    busy_ = true;
    rebuild();
    QPointer<ProjectsScreen> self(this);
    createWorkspaceProject(*setup_.backend, *selectedWorkspace_, name)
        .then(this,
              [self](const QJsonObject& created) {
                  if (!self) return;
                  self->busy_ = false;
                  self->rebuild();
                  self->openProject(created);
              })
        .onFailed(this, [self] {
            if (self) self->fail("Création impossible.");
        });
}

void ProjectsScreen::openProjectFile() {
    if (!setup_.pickProjectFile) return;
    QPointer<ProjectsScreen> self(this);
    setup_.pickProjectFile([self](std::optional<QString> path) {
        if (self && path && !self->disposed_ && self->selectedWorkspace_) self->importProjectFile(*path);
    });
}

void ProjectsScreen::importProjectFile(const QString& path) {
    errorText_.reset();  // the notice of an earlier attempt is not this one's
    busy_ = true;
    rebuild();
    QPointer<ProjectsScreen> self(this);
    // A file on a slow disk or a network folder is read off the UI thread, under the busy state.
    fileWork_
        .run<std::shared_ptr<ProjectFileContent>>(
            [path] { return std::make_shared<ProjectFileContent>(readProjectFile(path)); })
        .then(this, [self](QFuture<std::shared_ptr<ProjectFileContent>> read) {
            if (!self || self->disposed_) return;
            try {
                self->importProjectContent(read.result());
            } catch (...) {
                self->fail(kImportFileFailure);
            }
        });
}

void ProjectsScreen::importProjectContent(const std::shared_ptr<ProjectFileContent>& project) {
    if (!selectedWorkspace_) return fail(kImportFileFailure);
    const QString failure = kImportFileFailure;
    const QString workspaceId = *selectedWorkspace_;
    QPointer<ProjectsScreen> self(this);
    BackendClient& backend = *setup_.backend;
    createWorkspaceProject(backend, workspaceId, QString::fromStdString(project->name))
        .then(this,
              [&backend, workspaceId, project](const QJsonObject& created) {
                  return callSaveProjectRpc(backend, workspaceId, created.value("id").toString(),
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
                  auto queue = LocalSaveQueue::create(
                      std::make_shared<FileLocalCopyWriter>(self->setup_.supportFolder));
                  queue->queueLocalSave(
                      {self->setup_.userId, workspaceId, idOf(opened), opened.value("revision").toInteger(),
                       project->document, project->paths, false},
                      {});
                  self->busy_ = false;
                  self->rebuild();
                  self->openProject(opened);
              })
        .onFailed(this, [self, failure] {
            if (self) self->fail(failure);
        });
}

void ProjectsScreen::recordRecentProject(const QString& workspaceId, const QJsonObject& project) {
    QPointer<ProjectsScreen> self(this);
    fileWork_
        .run<std::vector<RecentProject>>([folder = setup_.supportFolder, userId = setup_.userId, workspaceId,
                                          projectId = idOf(project),
                                          name = project.value("name").toString()] {
            try {
                addRecentProject(folder, userId, workspaceId, projectId, name);
            } catch (...) {
                // The recent list is a convenience; opening goes on without it.
            }
            return readRecentProjects(folder, userId);
        })
        .then(this, [self](const std::vector<RecentProject>& recent) {
            if (self) self->recent_ = recent;
        });
}

void ProjectsScreen::addImportedProject(const QString& workspaceId, const QJsonObject& project) {
    recordRecentProject(workspaceId, project);
    if (disposed_ || selectedWorkspace_ != workspaceId) return;
    projects_.erase(std::remove_if(projects_.begin(), projects_.end(),
                                   [&](const QJsonObject& row) { return idOf(row) == idOf(project); }),
                    projects_.end());
    projects_.prepend(project);
    rebuild();
}

}  // namespace kavro
