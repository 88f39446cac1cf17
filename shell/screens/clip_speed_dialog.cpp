/*
 * Asks for a clip's new speed, has the media rendered at that speed, and reports problems in the
 * editor's status. askClipSpeed returns at once; the rest runs in the input dialog's callback,
 * which checks the answer with readClipSpeedPercent, shows a progress dialog and starts the
 * render. When the render ends, the progress dialog is taken down first and the returned future
 * finishes after it. The screen and the editor may disappear in the meantime, so both are held
 * through QPointer.
 */
#include "shell/screens/clip_speed_dialog.h"

#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPromise>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

#include "document/format_error.h"
#include "shell/screens/screen_dialogs.h"
#include "workspace/editor/editor_controller.h"
#include "workspace/export_dialogs/speed_change_action.h"

namespace kavro {
namespace {

// The limits in this text repeat those in readClipSpeedPercent, so the two must change together.
const QString kOutOfRange = QStringLiteral("Choisissez une vitesse entre 25 % et 400 %.");
const QString kRenderFailed =
    QStringLiteral("Impossible de préparer cette vitesse. Vérifiez le média et l’espace disponible.");

// A dialog that neither Escape nor the window's close button takes down.
class UndismissableDialog : public QDialog {
public:
    using QDialog::QDialog;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() != Qt::Key_Escape) QDialog::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

// The status a finished render leaves: none, the refusal's own text, or the generic message.
QString failureText(QFuture<void>& rendered) {
    try {
        // The future has already finished when this is called, so the wait does not block; it
        // rethrows what the render threw.
        rendered.waitForFinished();
        return {};
    } catch (const FormatError& refusal) {
        return QString::fromUtf8(refusal.what());
    } catch (...) {
        return kRenderFailed;
    }
}

}  // namespace

std::optional<double> readClipSpeedPercent(const QString& answer) {
    QString text = answer;
    // Accepts a decimal comma and a percent sign: "62,5 %" becomes "62.5 ", which is trimmed and
    // read as 62.5.
    text.remove(QChar('%')).replace(QChar(','), QChar('.'));
    bool ok = false;
    const double percent = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(percent) || percent < 25.0 || percent > 400.0) return std::nullopt;
    return percent;
}

QDialog* showSpeedProgressDialog(QWidget* parent) {
    auto* dialog = new UndismissableDialog(parent);
    dialog->setObjectName("speedProgressDialog");
    dialog->setWindowTitle(QStringLiteral("Préparation du clip"));
    dialog->setWindowFlag(Qt::WindowCloseButtonHint, false);
    dialog->setModal(true);
    auto* layout = new QVBoxLayout(dialog);
    auto* bar = new QProgressBar(dialog);
    bar->setRange(0, 0);  // indeterminate
    layout->addWidget(bar);
    layout->addSpacing(16);
    layout->addWidget(new QLabel(QStringLiteral("Changement de vitesse…"), dialog));
    // Unlike exec, open returns immediately, so the caller has to take the dialog down when the
    // work ends.
    dialog->open();
    return dialog;
}

QFuture<void> askClipSpeed(QWidget* screen, EditorController& editor, const std::string& clipId,
                           std::function<void()> stopPreview, const QString& derivedFolder) {
    // QPromise can only be moved, while the callback is copied, so the copies share one promise.
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QPointer<QWidget> owner(screen);
    QPointer<EditorController> alive(&editor);
    askTextInput(
        screen, QStringLiteral("Vitesse du clip"),
        [=](std::optional<QString> answer) {
            const auto finish = [promise] { promise->finish(); };
            // A cancelled input or a vanished screen or editor finishes the future without
            // touching the status.
            if (!answer || !owner || !alive) return finish();
            const std::optional<double> percent = readClipSpeedPercent(*answer);
            if (!percent) {
                alive->setEditorStatus(kOutOfRange);
                return finish();
            }
            QPointer<QDialog> progress = showSpeedProgressDialog(owner);
            const auto close = [owner, progress, alive](const QString& message) {
                if (owner && progress) {
                    progress->done(QDialog::Accepted);  // hides it; closing by the user stays refused
                    progress->deleteLater();
                }
                if (alive && !message.isEmpty()) alive->setEditorStatus(message);
            };
            // The render ends on the editor's thread; a gone editor cancels it.
            renderSpeedChangedMedia(*alive, clipId, *percent / 100.0, stopPreview, derivedFolder)
                .then([close, finish](QFuture<void> rendered) {
                    close(failureText(rendered));
                    finish();
                })
                .onCanceled([close, finish] {
                    // The empty message takes the dialog down but leaves the editor's status as it
                    // was.
                    close(QString());
                    finish();
                });
        },
        {.initialText = QStringLiteral("100"),
         .hint = QStringLiteral("%"),
         .label = QStringLiteral("Vitesse (25 à 400)"),
         .numeric = true,
         .confirmLabel = QStringLiteral("Appliquer")});
    // A refused answer or a failed render also ends this future normally, so a caller learns only
    // that the exchange is over.
    return promise->future();
}

}  // namespace kavro
