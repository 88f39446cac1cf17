/*
 * Turns queued import requests into projects, one per run, and keeps clear of an editor that is in
 * use. The coordinator's change signal, the retry timer and the closing of an imported project's
 * editor lead through a zero-delay timer to runExternalImport(), which either postpones itself or
 * claims processing_. An open editor first gives up its players and has its project saved; then
 * importNext() hands one entry to an ImportWorker, and success and failure both end in finish().
 * processing_ stays set across these asynchronous steps, so the callbacks check again what still
 * exists.
 */
#include "shell/screens/external_import_host.h"

#include <QLabel>
#include <QVBoxLayout>

#include "document/format_error.h"
#include "platform/theme/theme_colours.h"
#include "shell/imports/import_refusal.h"
#include "shell/imports/import_request_coordinator.h"
#include "shell/screens/import_worker.h"
#include "shell/screens/open_editor_registry.h"
#include "workspace/editor/editor_controller.h"
#include "workspace/session/project_session.h"

namespace kavro {
namespace {

const QString kSaveFirstNotice =
    QStringLiteral("Import en attente : enregistrez le projet ouvert pour continuer.");
const QString kImportFailedNotice =
    QStringLiteral("Import impossible. Vérifiez le fichier, la connexion et vos droits sur cet espace.");

// A format error's message, or none for any other failure.
std::optional<QString> formatMessage(std::exception_ptr failure) {
    // An exception_ptr can be sorted by type only by throwing it again. An ImportRefusal yields
    // its text just as a FormatError does; whatever else was thrown gives no text, and failed()
    // then falls back to the general notice.
    try {
        std::rethrow_exception(failure);
    } catch (const FormatError& refusal) {
        return QString::fromStdString(refusal.what());
    } catch (const ImportRefusal& refusal) {
        return refusal.message();
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace

ExternalImportHost::ExternalImportHost(QWidget* body, ExternalImportInputs inputs, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(body);
    retry_.setSingleShot(true);
    retry_.setInterval(kImportRetryMs);
    connect(&retry_, &QTimer::timeout, this, &ExternalImportHost::scheduleImportProcessing);
    connect(inputs_.coordinator, &ImportRequestCoordinator::changed, this,
            &ExternalImportHost::scheduleImportProcessing);
    // Queued rather than run here: the callbacks in inputs_ may read objects that their owner
    // creates only after this constructor returns, as ProjectsScreen does with its home
    // controller.
    scheduleImportProcessing();
}

ExternalImportHost::~ExternalImportHost() {
    // A QPointer to this widget is cleared only in the base class destructors, after this body, so
    // the flag turns away a callback that arrives in between.
    disposed_ = true;
    retry_.stop();
    disconnect(inputs_.coordinator, nullptr, this, nullptr);
}

void ExternalImportHost::scheduleImportProcessing() {
    QPointer<ExternalImportHost> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self && !self->disposed_) self->runExternalImport();
    });
}

// Restarting gives a full interval from the latest call: postponed at 0 ms and again at 400 ms,
// the timer fires once, at 1400 ms.
void ExternalImportHost::postpone() {
    retry_.stop();
    retry_.start();
}

void ExternalImportHost::showImportNotice(const QString& text) {
    if (notice_) notice_->deleteLater();
    auto* notice = new QLabel(text, this);
    notice->setObjectName("importNotice");
    notice->setWordWrap(true);
    notice->setStyleSheet(QString("background: %1; color: #FFFFFF; padding: 10px 16px; border-radius: 6px;")
                              .arg(kNoticeColour.name()));
    // Leaves 16 px on each side, within 120 to 560 px: a host 1000 px wide gives 560, one of 400
    // gives 368, one of 100 gives the minimum of 120.
    const int width = std::min(560, std::max(120, this->width() - 32));
    notice->setFixedWidth(width);
    notice->adjustSize();
    notice->move((this->width() - width) / 2, std::max(0, height() - notice->height() - 16));
    notice->show();
    notice->raise();
    notice_ = notice;
    // The notice is the timer's context, so a label replaced early takes its timer with it and
    // cannot remove its successor.
    QTimer::singleShot(kImportNoticeMs, notice, &QObject::deleteLater);
}

QString ExternalImportHost::noticeText() const {
    const auto* label = qobject_cast<const QLabel*>(notice_.data());
    return label ? label->text() : QString();
}

bool ExternalImportHost::isEditorUnavailable(const OpenEditorEntry& editor) const {
    const EditorController& controller = *editor.controller;
    return !editor.isCurrentRoute() || controller.isExporting() || controller.isBusy() ||
           controller.session().isBusy();
}

void ExternalImportHost::ensureOpenProjectSaved(const OpenEditorEntry& editor,
                                                std::function<void(bool)> answer) {
    if (isEditorUnavailable(editor)) return answer(false);
    QPointer<EditorController> guard(editor.controller);
    const OpenEditorEntry* entry = &editor;
    QPointer<ExternalImportHost> self(this);
    const auto isGone = [self, guard, entry] {
        return !self || !guard || !self->inputs_.registry->entries().contains(entry);
    };
    // The players go first so that no media file of the open project stays in use during the import.
    auto saveOpenProject = [isGone, guard, entry, self, answer = std::move(answer)]() mutable {
        if (isGone()) return answer(false);
        guard->session().startOrJoinCloudSave([isGone, guard, entry, self, answer = std::move(answer)] {
            // The editor may have been closed, covered or made busy while the save ran, so its
            // state is read afresh.
            if (isGone() || self->isEditorUnavailable(*entry)) return answer(false);
            const ProjectSession& session = guard->session();
            // Only unsynced changes with differing counters refuse the import: unsynced with save
            // 4 and change 5 answers false, unsynced with both at 5 answers true.
            answer(!(session.isUnsynced() && session.lastSavedCounter() != session.changeCounter()));
        });
    };
    editor.releasePreview(std::move(saveOpenProject));
}

void ExternalImportHost::runExternalImport() {
    if (processing_ || !inputs_.ready() || !inputs_.currentWorkspace()) return;
    ImportRequestCoordinator& coordinator = *inputs_.coordinator;
    if (coordinator.notice()) {
        showImportNotice(*coordinator.notice());
        coordinator.clearNotice();
    }
    if (!coordinator.hasPendingImports()) return;
    const OpenEditorEntry* editor = inputs_.registry->latestEntry();
    if ((editor && isEditorUnavailable(*editor)) || (!editor && !inputs_.homeIsCurrent())) return postpone();
    processing_ = true;
    if (!editor) return importNext(nullptr);
    QPointer<ExternalImportHost> self(this);
    ensureOpenProjectSaved(*editor, [self, editor](bool saved) {
        if (!self || self->disposed_) return;
        if (!saved) {
            self->restoreOpenEditor(editor);
            self->showImportNotice(kSaveFirstNotice);
            self->processing_ = false;
            self->postpone();
            return;
        }
        self->importNext(editor);
    });
}

void ExternalImportHost::importNext(const OpenEditorEntry* editor) {
    if (editor) editor->controller->setExternalImportBusy(true);
    ImportRequestCoordinator& coordinator = *inputs_.coordinator;
    // Taken only after the save, so a refused save has taken nothing from the coordinator. There
    // may be no entry left by now; finish() then undoes the busy mark.
    const std::shared_ptr<PendingImport> entry = coordinator.takeNextPendingImport();
    if (!entry) return finish(editor);
    const QString workspaceId = *inputs_.currentWorkspace();
    auto* worker = new ImportWorker(*inputs_.backend, inputs_.supportFolder, inputs_.userId, this);
    QPointer<ExternalImportHost> self(this);
    QPointer<EditorController> busyEditor(editor ? editor->controller : nullptr);
    const auto done = [self, worker, entry, workspaceId, busyEditor, editor](const QJsonObject& project) {
        worker->deleteLater();
        if (!self) return;
        if (self->inputs_.addImportedProject) self->inputs_.addImportedProject(workspaceId, project);
        if (!self->disposed_) {
            ImportRequestCoordinator* coordinator = self->inputs_.coordinator;
            self->inputs_.openEditor(
                workspaceId, project.value("id").toString(),
                [coordinator, entry](bool usable) {
                    // The request is answered only once the new editor reports whether it is
                    // usable, not when the project has been created.
                    coordinator->completeImportRequest(
                        entry, usable ? std::nullopt : std::optional<QString>("editor_unavailable"));
                },
                [self] {
                    if (self) self->scheduleImportProcessing();
                });
        }
        self->finish(busyEditor ? editor : nullptr);
    };
    const auto failedImport = [self, worker, entry, busyEditor, editor](std::exception_ptr failure) {
        // deleteLater() because a refused path is reported from inside registerImportedVideo(),
        // while the worker is still on the call stack.
        worker->deleteLater();
        if (!self) return;
        self->failed(entry, failure);
        self->finish(busyEditor ? editor : nullptr);
    };
    worker->registerImportedVideo(workspaceId, entry->path, done, failedImport);
}

void ExternalImportHost::failed(const std::shared_ptr<PendingImport>& entry, std::exception_ptr failure) {
    const std::optional<QString> message = formatMessage(failure);
    // The request gets its result even during teardown; only the notice is dropped. A file without
    // a video track ends as invalid_media, a project reply without an id as import_failed.
    inputs_.coordinator->completeImportRequest(entry, message ? "invalid_media" : "import_failed");
    if (!disposed_) showImportNotice(message.value_or(kImportFailedNotice));
}

// The import is over: the editor whose players were released for it, still open (under the new
// project, or alone when the import failed), shows its picture again. An export keeps the players
// it released until it restores them itself.
void ExternalImportHost::restoreOpenEditor(const OpenEditorEntry* editor) const {
    if (editor && inputs_.registry->entries().contains(editor) && editor->restorePreview &&
        !editor->controller->isExporting())
        editor->restorePreview();
}

void ExternalImportHost::finish(const OpenEditorEntry* editor) {
    if (editor && inputs_.registry->entries().contains(editor))
        editor->controller->setExternalImportBusy(false);
    restoreOpenEditor(editor);
    processing_ = false;
    // What is left in the queue goes through the retry timer, so each further import passes all
    // the checks of runExternalImport() again.
    if (!disposed_ && inputs_.coordinator->hasPendingImports()) postpone();
}

}  // namespace kavro
