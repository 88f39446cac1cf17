/*
 * Renders the montage at the playhead to PNG bytes, then lets the user choose where they are
 * saved. The editor's exporting flag is taken first, and each later outcome goes through one
 * shared closure that releases it and passes on the message. Failures are turned into notices, so
 * the returned future does not carry them to the caller.
 */
#include "workspace/export_dialogs/composition_png_action.h"

#include <QFileDialog>
#include <QPointer>
#include <memory>

#include "document/format_error.h"
#include "media/composition_capture/composition_png.h"
#include "media/engine/engine_library.h"
#include "workspace/editor/editor_controller.h"
#include "workspace/session/project_session.h"

namespace kavro {
namespace {

const QString kSaved = QStringLiteral("Composition PNG enregistrée avec transparence.");
const QString kFailed = QStringLiteral("La capture PNG n’a pas pu être créée. Vérifiez les médias.");

// Rethrows to sort by type: a FormatError supplies its own text, anything else gets the general
// message.
QString failureText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const FormatError& refusal) {
        return QString::fromUtf8(refusal.what());
    } catch (...) {
        return kFailed;
    }
}

}  // namespace

QFuture<void> saveCompositionPng(EditorController& editor, CompositionPngSteps steps, QString engineFolder) {
    // Returns before the flag is touched, so the export already running keeps its hold on it.
    if (editor.isExporting()) return QtFuture::makeReadyFuture();
    editor.setExporting(true);
    if (steps.stopPreview) steps.stopPreview();
    QPointer<EditorController> self(&editor);
    // Holds the editor weakly, because it can be destroyed before the future ends; the notice is
    // still given then.
    const auto finish = [self, notice = steps.notice](const QString& message) {
        if (self) self->setExporting(false);
        if (notice && !message.isEmpty()) notice(message);
    };
    QFuture<QByteArray> png;
    try {
        png = renderCompositionPng(editor.session().document(), editor.session().mediaPaths(),
                                   editor.preview().position());
    } catch (...) {
        // A throw here comes before there is a future to attach handlers to, so it is handled on
        // the spot.
        finish(failureText(std::current_exception()));
        return QtFuture::makeReadyFuture();
    }
    return png
        .then(&editor,
              [finish, choose = steps.choosePath, engineFolder](const QByteArray& bytes) {
                  EngineLibrary engine(engineFolder);
                  const bool saved = saveBytesToChosenFile(QStringLiteral("Kavro-composition.png"),
                                                           QStringLiteral("png"), bytes, choose, engine);
                  // An unsaved result passes an empty message: the flag is released and no notice
                  // appears.
                  finish(saved ? kSaved : QString());
              })
        .onFailed(&editor,
                  [finish](const FormatError& refusal) { finish(QString::fromUtf8(refusal.what())); })
        .onFailed(&editor, [finish] { finish(kFailed); });
}

SavePathChooser dialogSavePathChooser(QWidget* parent) {
    // The chooser can outlive the widget; the dialog then simply opens without a parent.
    QPointer<QWidget> owner(parent);
    return [owner](const QString& suggestedName, const QString& extension) -> std::optional<QString> {
        const QString path =
            QFileDialog::getSaveFileName(owner, QString(), suggestedName, QStringLiteral("*.") + extension);
        if (path.isEmpty()) return std::nullopt;
        return path;
    };
}

}  // namespace kavro
