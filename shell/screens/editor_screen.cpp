/*
 * Runs one open project from load to close: builds the session, controller, view, panels and
 * shortcuts, starts the first load, and later takes everything down in a fixed order. Leaving from
 * the screen and closing by the host share one check, which waits for project file writes, tries a
 * cloud save, then agrees, asks the user or refuses. The answers arrive through callbacks, and
 * closing_ keeps a second leave or close from starting meanwhile.
 */
#include "shell/screens/editor_screen.h"

#include <QFileDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "shell/projects/project_file.h"
#include "shell/screens/screen_dialogs.h"
#include "workspace/editor/editor_controller.h"
#include "workspace/editor_screen/snack_bar.h"
#include "workspace/mediabin/media_bin_dialogs.h"
#include "workspace/mediabin/media_import.h"
#include "workspace/session/project_session.h"

namespace kavro {
namespace {

// Long enough for the slowest folder: the outcome's own notice replaces it.
constexpr int kSaveNoticeMs = 120'000;

}  // namespace

// Each step needs the ones before it: the services are completed before the controller takes them,
// the panels fetch the controller and view from this screen, and the shortcuts take pointers into
// the panels. The load starts last, so its callback finds a complete screen even if it runs at
// once. makeSession must be set; without loadProjectFromCloud no load starts and `ready` is not
// called.
EditorScreen::EditorScreen(EditorScreenSetup setup, QWidget* parent)
    : QWidget(parent), setup_(std::move(setup)) {
    setObjectName("editorScreen");
    session_ = setup_.makeSession();
    if (setup_.media.players) setup_.media.addTo(setup_.services);
    controller_ = std::make_unique<EditorController>(*session_, setup_.services);
    entry_ = {controller_.get(), this, [this] { return isOnScreen(); },
              [this](std::function<void()> settled) { releasePreview(std::move(settled)); },
              [this] {
                  if (panels_) panels_->restorePreview();
              }};
    if (setup_.registry) setup_.registry->registerOpenEditor(&entry_);
    if (setup_.registry) {
        const auto refresh = [registry = setup_.registry] { registry->refreshCloseProtection(); };
        protectionConnections_ = {
            connect(controller_.get(), &EditorController::documentChanged, this, refresh),
            connect(controller_.get(), &EditorController::viewStateChanged, this, refresh)};
    }
    controller_->attachScreen([this](const QString& message) { showEditorError(message); });

    mediaHost_ = std::make_shared<DialogMediaBinHost>(
        this, [this](const QString& message) { showEditorSnackBar(message); },
        [](QWidget* parent, const QString& title, const QString& initial, MediaBinHost::TextAnswer answer) {
            askTextInput(parent, title, std::move(answer), {.initialText = initial});
        });
    view_ = new EditorWorkspaceView(
        *controller_,
        {.leave = [this] { leaveEditor(); },
         .saveAs = [this] { saveProjectFileAsAction(); },
         .saved =
             [self = QPointer<EditorScreen>(this)] {
                 // The session's own words for the outcome: synchronised, or why not.
                 if (self) self->showEditorSnackBar(self->session_->statusText());
             }},
        [this] { cancelExport(); }, setup_.wrapColumn, this);
    connect(&view_->exportPanel(), &ExportStatusPanel::snackBarRequested, this,
            &EditorScreen::showEditorSnackBar);
    connect(&exportTimes_, &ExportTimeTracker::ticked, this, &EditorScreen::showExportState);
    if (setup_.media.players)
        panels_ = std::make_unique<EditorPanels>(*this, setup_.media, mediaHost_, setup_.openCaptureApp,
                                                 setup_.voiceService);
    shortcuts_ = buildShortcutScope(*this, {.editor = controller_.get(),
                                            .playback = panels_ ? &panels_->playback() : nullptr,
                                            .shuttle = panels_ ? &panels_->shuttle() : nullptr,
                                            .saveProjectFileAs = [this] { saveProjectFileAsAction(); }});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    setFocusPolicy(Qt::StrongFocus);

    QPointer<EditorScreen> self(this);
    if (setup_.loadProjectFromCloud)
        setup_.loadProjectFromCloud(*session_, [self] {
            if (self) self->onFirstLoadDone();
        });
}

// Teardown: the keys stop reaching the editor, the entry leaves the list (the protection is
// resent), a running export is cancelled, the protection listener goes, the panels (with the
// shuttle and the preview's players) go, then the controller and the session are disposed in that
// order.
EditorScreen::~EditorScreen() {
    // Set first because QPointers to this screen clear only later, in the base class destructor.
    // Callbacks set off by the steps below still find a pointer, and this flag stops them.
    disposed_ = true;
    shortcuts_.reset();
    exportTimes_.dispose();
    if (setup_.registry) setup_.registry->unregisterOpenEditor(&entry_);
    cancelExport();
    for (const auto& connection : protectionConnections_) disconnect(connection);
    delete view_;
    view_ = nullptr;
    panels_.reset();  // after the panel widgets, before the controller
    controller_->dispose();
    session_->dispose();
    controller_.reset();
}

bool EditorScreen::isOnScreen() const { return !disposed_ && isVisible(); }

// Without panels there is nothing to release, so `settled` runs at once and its caller is not left
// waiting. The rewind timer stops first because a seek would end the release.
void EditorScreen::releasePreview(std::function<void()> settled) {
    if (!panels_) return settled();
    panels_->shuttle().stopRewindTimer();
    panels_->playback().stopPreview(true, std::move(settled));
}

void EditorScreen::onFirstLoadDone() {
    if (!setup_.ready) return;
    QPointer<EditorScreen> self(this);
    // After the next frame, so the opener sees the editor on screen before it is told.
    QTimer::singleShot(0, this, [self] {
        if (!self || self->disposed_ || !self->setup_.ready) return;
        // Judged after the delay, from the session's state at that moment: three clips and two
        // media paths make it usable, but not while it is read-only, in conflict or busy.
        const ProjectSession& session = *self->session_;
        const bool usable = !session.isReadOnly() && !session.hasConflict() && !session.isBusy() &&
                            !session.document().clips().empty() && !session.mediaPaths().isEmpty();
        // Emptied before the call, so a second pass finds nothing and the opener is told once. The
        // local copy stays valid even if the opener deletes the screen.
        auto ready = std::move(self->setup_.ready);
        self->setup_.ready = nullptr;
        ready(usable);
    });
}

void EditorScreen::confirmLeaveProject(std::function<void(bool leave)> answer) {
    // A ".kavro" file still being written is finished before anything else is decided.
    projectFiles_.whenIdle(
        this, [this, answer = std::move(answer)]() mutable { confirmLeaveProjectFiled(std::move(answer)); });
}

// Decides once the save attempt is over, whatever its outcome. A synchronised project may go.
// Otherwise the counters tell whether the latest edit was saved locally: with changeCounter 12 and
// lastSavedCounter 12 the user is asked; with lastSavedCounter 11 the last edit would be lost, so
// the answer is no.
void EditorScreen::confirmLeaveProjectFiled(std::function<void(bool leave)> answer) {
    QPointer<EditorScreen> self(this);
    session_->startOrJoinCloudSave([self, answer = std::move(answer)] {
        if (!self || self->disposed_) return answer(false);
        const ProjectSession& session = *self->session_;
        if (!session.isUnsynced()) return answer(true);
        if (session.lastSavedCounter() == session.changeCounter()) {
            confirmQuitUnsynced(self, session.statusText(), answer);
            return;
        }
        self->showEditorSnackBar("Sauvegarde locale impossible. Gardez le projet ouvert et réessayez.");
        answer(false);
    });
}

// Returns silently during an export or other work, or while another check is pending. closing_
// drops only when the user stays; once leaving is decided it remains set, so checkEditorCanClose
// refuses too.
void EditorScreen::leaveEditor() {
    if (controller_->isExporting() || controller_->isBusy() || closing_) return;
    closing_ = true;
    QPointer<EditorScreen> self(this);
    confirmLeaveProject([self](bool leave) {
        if (!self || self->disposed_) return;
        if (leave) {
            emit self->closeRequested();  // the route goes while the closing flag is still set
            return;
        }
        self->closing_ = false;
        self->view_->header().rebuild();
    });
}

// An editor that is hidden, working or already closing is refused at once. Unlike in leaveEditor,
// the flag drops on yes as well as no, because a yes does not remove the screen and it must stay
// usable.
void EditorScreen::checkEditorCanClose(std::function<void(bool canClose)> answer) {
    if (controller_->isExporting() || controller_->isBusy() || closing_ || !isOnScreen())
        return answer(false);
    closing_ = true;
    QPointer<EditorScreen> self(this);
    confirmLeaveProject([self, answer = std::move(answer)](bool canClose) {
        if (!self || self->disposed_) return answer(false);
        self->closing_ = false;
        self->view_->header().rebuild();
        answer(canClose);
    });
}

void EditorScreen::importMedia(const QStringList& paths, std::optional<QPointF> dropPosition) {
    if (disposed_ || paths.isEmpty()) return;
    importMediaFiles(*controller_, paths, dropPosition);
}

// A message that arrives while a notice is open is dropped, not queued, so repeated failures do
// not stack dialogs.
void EditorScreen::showEditorError(const QString& message) {
    if (disposed_ || noticeOpen_) return;
    noticeOpen_ = true;
    QPointer<EditorScreen> self(this);
    editActionNoticeDialog(this, message, [self] {
        if (self) self->noticeOpen_ = false;
    });
}

void EditorScreen::showEditorSnackBar(const QString& message) {
    if (disposed_) return;
    SnackBar::show(this, message);
}

// The state is kept because the tracker's ticks also redraw through showExportState, moving the
// elapsed time on between two export updates.
void EditorScreen::setExportState(const ExportStatus& state) {
    exportState_ = state;
    exportTimes_.update(state.exporting, state.progress);
    showExportState();
}

void EditorScreen::showExportState() {
    if (!view_ || disposed_) return;
    // The tracker's microseconds become milliseconds, so 2,500,000 is shown as 2,500; the estimate
    // is in milliseconds already.
    view_->setExportState(exportState_, {.elapsedMs = exportTimes_.elapsedUs() / 1000,
                                         .lastAdvanceAtMs = exportTimes_.lastAdvanceAtUs() / 1000,
                                         .estimatedTotalMs = exportTimes_.estimatedTotalMs()});
}

void EditorScreen::saveProjectFileAsAction() {
    if (disposed_ || !controller_->isEditingAllowed()) return;
    QPointer<EditorScreen> self(this);
    // The file dialog runs its own event loop, so the screen may be deleted while the user picks a
    // name; hence the QPointer here and the check after the call. A dismissed dialog gives an
    // empty string, turned into nullopt.
    const SavePathQuestion askPath = [self](const QString& title, const QString& proposedName,
                                            const QString& extension) -> std::optional<QString> {
        const QString chosen = QFileDialog::getSaveFileName(
            self, title, proposedName, QStringLiteral("Projet Kavro (*.%1)").arg(extension));
        if (chosen.isEmpty()) return std::nullopt;
        return chosen;
    };
    std::optional<QFuture<QString>> saving = saveProjectFileAs(*session_, askPath, projectFiles_);
    if (!self || !saving) return;
    // A slow disk or a network folder may take a while: the screen says so until the file is written.
    QPointer<SnackBar> progress = SnackBar::show(this, "Enregistrement du fichier projet…", kSaveNoticeMs);
    // Taking the QFuture rather than its QString makes this run after a failed write too: result()
    // rethrows the stored exception and the catch reports it. The error is a dialog and replaces
    // no snack bar, so the progress notice is closed by hand there. Passing `this` as context runs
    // the continuation on the screen's thread.
    saving->then(this, [self, progress](QFuture<QString> saved) {
        if (!self || self->disposed_) return;
        try {
            self->showEditorSnackBar(QStringLiteral("Projet enregistré : ") + saved.result());
        } catch (...) {
            if (progress) progress->close();
            self->showEditorError(
                QStringLiteral("Impossible d’enregistrer ce fichier projet. Choisissez un nouveau nom ou un "
                               "autre dossier."));
        }
    });
}

void EditorScreen::cancelExport() {
    if (cancelExport_) cancelExport_();
}

// The modifiers must be exactly Alt, so Ctrl+Alt+Left goes on to QWidget. A handled key skips the
// base class, which would ignore it and let the parent widget receive it.
void EditorScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Back ||
        (event->key() == Qt::Key_Left && event->modifiers() == Qt::AltModifier)) {
        onEditorPopBlocked();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace kavro
