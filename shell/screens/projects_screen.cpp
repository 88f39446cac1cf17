/*
 * Shows the projects of a workspace and opens editors above itself on the screen stack. The data
 * lives in the home controller: each changed signal leads to rebuild(), which writes the
 * controller's state into widgets made once and builds the cards anew. Clicks go the other way, as
 * calls on the controller, whose openRequested signal comes back to openEditor(). The import host
 * wraps the body and reaches the same controller through the callbacks of importInputs(); when an
 * editor page is destroyed, the host is asked to look at its queue again.
 */
#include "shell/screens/projects_screen.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/theme/theme_colours.h"
#include "shell/imports/import_request_coordinator.h"
#include "shell/screens/brand_logo.h"
#include "shell/screens/editor_screen.h"
#include "shell/screens/screen_dialogs.h"
#include "shell/screens/screen_stack.h"

namespace kavro {

ProjectsScreen::ProjectsScreen(ProjectsScreenSetup setup, QWidget* parent)
    : QWidget(parent), setup_(std::move(setup)) {
    setObjectName("projectsScreen");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildTitleBar());
    // home_ is not set yet. The callbacks in the inputs read it only when called, and the host's
    // first run waits for the event loop, by which time this constructor has finished.
    importHost_ = new ExternalImportHost(buildBody(), importInputs(), this);
    layout->addWidget(importHost_, 1);
    // Made after the import host so that it outlives the host's inputs, which read it.
    home_ = new ProjectsHomeController(
        {.backend = setup_.backend,
         .supportFolder = setup_.supportFolder,
         .userId = setup_.userId,
         .importsWaiting =
             [coordinator = setup_.coordinator] { return coordinator && coordinator->hasPendingImports(); }},
        this);
    connect(home_, &ProjectsHomeController::changed, this, &ProjectsScreen::rebuild);
    connect(home_, &ProjectsHomeController::openRequested, this, &ProjectsScreen::openEditor);
    rebuild();
    // Started from the event loop, so the screen is fully built before loading begins; with home_
    // as context the call is dropped if the controller goes first.
    QTimer::singleShot(0, home_, &ProjectsHomeController::loadProjectsHome);
}

ProjectsScreen::~ProjectsScreen() { home_->dispose(); }

ExternalImportInputs ProjectsScreen::importInputs() {
    return {
        .backend = setup_.backend,
        .supportFolder = setup_.supportFolder,
        .userId = setup_.userId,
        .coordinator = setup_.coordinator,
        .registry = setup_.registry,
        .currentWorkspace = [this] { return home_->selectedWorkspace(); },
        .ready = [this] { return !home_->busy(); },
        .homeIsCurrent = [this] { return home_->isLive() && setup_.stack->isTopScreen(this); },
        .openEditor =
            [this](const QString& workspaceId, const QString& projectId, std::function<void(bool)> ready,
                   std::function<void()> closed) {
                EditorScreen* editor = setup_.makeEditor(workspaceId, projectId, std::move(ready));
                // closed is tied to the destruction of the page, not to its close request, so the
                // host looks for the next import only when the page is really gone.
                connect(editor, &QObject::destroyed, this, [closed] { closed(); });
                pushEditor(editor);
            },
        .addImportedProject =
            [this](const QString& workspaceId, const QJsonObject& project) {
                home_->addImportedProject(workspaceId, project);
            },
    };
}

void ProjectsScreen::pushEditor(EditorScreen* editor) {
    connect(editor, &EditorScreen::closeRequested, this,
            [this, editor] { setup_.stack->removeScreen(editor); });
    setup_.stack->pushScreen(editor);
}

void ProjectsScreen::openEditor(const QString& workspaceId, const QJsonObject& project) {
    // No ready callback here: this way of opening answers no import request.
    EditorScreen* editor = setup_.makeEditor(workspaceId, project.value("id").toString(), {});
    // The handler copies guarded pointers instead of reading members, since the page can be
    // destroyed during the teardown of this screen, when its children may already be gone.
    // workspaceId is the editor's own, which need not be the one selected by then.
    connect(editor, &QObject::destroyed, this,
            [home = QPointer(home_), host = QPointer(importHost_), workspaceId] {
                if (!home || !home->isLive()) return;
                home->editorClosed(workspaceId);
                if (host) host->scheduleImportProcessing();
            });
    pushEditor(editor);
}

QWidget* ProjectsScreen::buildTitleBar() {
    auto* bar = new QWidget(this);
    bar->setObjectName("projectsTitleBar");
    bar->setAttribute(Qt::WA_StyledBackground);
    // The name in the selector keeps the background and border off the widgets inside the bar.
    bar->setStyleSheet(QString("#projectsTitleBar { background: %1; border-bottom: 1px solid %2; }")
                           .arg(kHeaderBarColour.name(), kPanelBorderColour.name()));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 8, 16, 8);
    row->addWidget(new BrandLogo(48, bar));
    row->addSpacing(12);
    auto* title = new QLabel("Vos projets", bar);
    title->setObjectName("projectsTitle");
    title->setStyleSheet("font-size: 20px; font-weight: bold;");
    title->setMinimumWidth(40);
    // Ignoring the width of the text lets the title shrink to 40 px, so the buttons at the right
    // keep their room in a narrow window.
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
    // On a wider page the column stays at 1100 px instead of stretching its cards across the
    // window.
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
    // activated comes only from the user's choice, not from changes made in code, so rebuild() can
    // clear and refill the box without starting a load each time.
    connect(selector_, QOverload<int>::of(&QComboBox::activated), this,
            [this](int index) { home_->loadWorkspaceProjects(selector_->itemData(index).toString()); });
    column->addWidget(selector_);
    error_ = new QLabel(body);
    error_->setObjectName("projectsError");
    error_->setStyleSheet(textColourStyle(kWarningTextColour));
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
    // A range from 0 to 0 turns the bar into a moving busy indicator without a percentage.
    progress_->setRange(0, 0);
    progress_->setTextVisible(false);
    progress_->setFixedHeight(4);
    column->addWidget(progress_);
    // A layout of its own, so that rebuildCards() can empty it without touching the widgets above.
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

void ProjectsScreen::rebuild() {
    const bool busy = home_->busy();
    const auto& workspaces = home_->workspaces();
    const auto& selected = home_->selectedWorkspace();
    selector_->clear();
    for (const QJsonObject& workspace : workspaces)
        selector_->addItem(workspace.value("name").toString(), workspace.value("workspace_id").toString());
    // findData() gives -1 for an id that is not in the list, which leaves the box without a
    // selection.
    if (selected) selector_->setCurrentIndex(selector_->findData(*selected));
    selector_->setEnabled(!busy);
    selector_->setVisible(!workspaces.isEmpty());
    error_->setVisible(home_->errorText().has_value());
    error_->setText(home_->errorText().value_or(QString()));
    // Held back while the controller is busy, when an empty list may only mean that nothing has
    // arrived yet.
    noWorkspace_->setVisible(workspaces.isEmpty() && !busy);
    actions_->setVisible(selected.has_value());
    newProject_->setEnabled(!busy);
    openFile_->setEnabled(!busy);
    progress_->setVisible(busy);
    rebuildCards();
}

void ProjectsScreen::rebuildCards() {
    // takeAt() passes the layout item to the caller and leaves the widget alive, so both are
    // deleted here, the widget first because it is reached through the item.
    while (QLayoutItem* item = cards_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const QJsonObject& project : home_->projects()) {
        const QString id = project.value("id").toString();
        auto* card = new QPushButton(QString("%1\nRévision %2    ›")
                                         .arg(project.value("name").toString())
                                         .arg(project.value("revision").toInteger()));
        card->setObjectName("projectCard:" + id);
        card->setIcon(style()->standardIcon(home_->isRecentProject(id) ? QStyle::SP_DialogApplyButton
                                                                       : QStyle::SP_FileIcon));
        card->setStyleSheet(
            QString(
                "text-align: left; padding: 12px; background: %1; border: 1px solid %2; border-radius: 8px;")
                .arg(kPanelColour.name(), kPanelBorderColour.name()));
        connect(card, &QPushButton::clicked, this, [this, project] {
            // Cards stay enabled during work, unlike the two buttons, so the test is made at the
            // click. The project is the handler's own copy, as it was when the card was made.
            if (!home_->busy()) home_->openProject(project);
        });
        cards_->addWidget(card);
    }
}

void ProjectsScreen::createProjectFromDialog() {
    // The answer may come after this screen is gone, so the callback holds a guarded pointer to
    // the controller instead of this. An answer without a name creates nothing.
    QPointer<ProjectsHomeController> home(home_);
    askTextInput(this, "Nouveau projet", [home](std::optional<QString> name) {
        if (home && name) home->createProject(*name);
    });
}

void ProjectsScreen::openProjectFile() {
    if (!setup_.pickProjectFile) return;
    QPointer<ProjectsHomeController> home(home_);
    // Guarded in the same way as the name dialog; an answer without a path imports nothing.
    setup_.pickProjectFile([home](std::optional<QString> path) {
        if (home && path) home->importProjectFile(*path);
    });
}

}  // namespace kavro
