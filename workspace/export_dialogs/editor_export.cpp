/*
 * Runs the timeline export from the two dialogs to the final snack bar. Once both dialogs have
 * answered, the editor's exporting flag goes up, the length check runs, the preview stops and the
 * job starts. Failures of the check and of the job meet in the same pair of calls, first recording
 * the error, then ending the run.
 */
#include "workspace/export_dialogs/editor_export.h"

#include "document/format_error.h"
#include "media/engine/engine_calls.h"
#include "workspace/editor/editor_controller.h"

namespace kavro {
namespace {

void call(const std::function<void()>& step) {
    if (step) step();
}

}  // namespace

EditorExport::EditorExport(EditorController& editor, EditorExportSteps steps, QString engineFolder,
                           QObject* parent)
    : QObject(parent), editor_(&editor), steps_(std::move(steps)), job_(std::move(engineFolder)) {}

EditorExport::~EditorExport() { job_.cancel(); }

QFuture<void> EditorExport::exportTimelineFromEditor() {
    if (!editor_ || editor_->isExporting()) return QtFuture::makeReadyFuture();
    // A missing dialog callback counts as a cancelled one, so the export ends here.
    const auto settings = steps_.askSettings ? steps_.askSettings(editor_->exportSettings()) : std::nullopt;
    if (!settings || !editor_) return QtFuture::makeReadyFuture();
    // The settings reach the editor before the destination is asked, so cancelling the second
    // dialog does not undo them.
    editor_->chooseExportSettings(*settings);
    const auto destination = steps_.askDestination ? steps_.askDestination() : std::nullopt;
    const TimelineDocument document = editor_->session().document();
    if (!destination || !editor_ || document.clips().empty()) return QtFuture::makeReadyFuture();

    editor_->setExporting(true);
    // Starting afresh clears the path or failure text of the previous run.
    status_ = {true, 0.0, std::nullopt, std::nullopt};
    emit changed();
    call(steps_.refreshCloseProtection);
    try {
        requireEngineAgreesOnLength(document);
    } catch (...) {
        fail(std::current_exception());
        finish();
        return QtFuture::makeReadyFuture();
    }
    call(steps_.stopPreview);
    // The job holds the progress callback, which must do nothing once this object is gone.
    QPointer<EditorExport> self(this);
    const auto onProgress = [self](double value) {
        if (!self) return;
        self->status_.progress = std::clamp(value, 0.0, 1.0);
        emit self->changed();
    };
    return job_.exportTimeline(document, editor_->session().mediaPaths(), *destination, onProgress, *settings)
        .then(this, [this](QFuture<QString> finished) {
            // The continuation takes the future rather than its value, so it also runs after a
            // failure; result() then rethrows the error into the catch below.
            try {
                status_.exportedPath = finished.result();
                emit snackBar(QStringLiteral("Export terminé : ") + *status_.exportedPath);
            } catch (...) {
                fail(std::current_exception());
            }
            finish();
        });
}

void EditorExport::fail(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const FormatError& refusal) {
        status_.failureText = QString::fromUtf8(refusal.what());
        emit snackBar(*status_.failureText);
    } catch (...) {
        status_.failureText = QStringLiteral(
            "Export impossible. Vérifiez les médias, le dossier de destination et l’espace disponible.");
        emit snackBar(QStringLiteral("Export impossible. Vérifiez les médias et l’espace disponible."));
    }
}

// Drops both exporting flags before emitting changed() and restoring the preview, so listeners and
// callbacks already see the run as over. Without a restore callback no reload notice is shown.
void EditorExport::finish() {
    status_.exporting = false;
    if (editor_) editor_->setExporting(false);
    emit changed();
    call(steps_.refreshCloseProtection);
    if (steps_.restorePreview && !steps_.restorePreview()) {
        emit snackBar(QStringLiteral("Rechargez le projet pour rétablir l’aperçu."));
    }
}

}  // namespace kavro
