/*
 * Connects a new speech tools dialog to the open editor: a voice bridge wraps the screen's
 * controller, saves go through a chosen-file saver, and editor changes reach the dialog as
 * signals. The call returns while the dialog is still open. Its deletion on close ends the
 * connections and lifts the blur.
 */
#include "shell/screens/speech_tools_action.h"

#include <QGraphicsBlurEffect>
#include <QPointer>

#include "media/composition_capture/save_chosen_file.h"
#include "media/engine/engine_library.h"
#include "shell/screens/editor_screen.h"
#include "shell/voice/editor_voice_bridge.h"
#include "speech/tools/speech_tools_dialog.h"
#include "workspace/editor/editor_controller.h"
#include "workspace/export_dialogs/composition_png_action.h"

namespace kavro {
namespace {

constexpr qreal kBackdropBlurPx = 2;

ChosenFileSaver dialogFileSaver(QWidget* parent) {
    return [chooser = dialogSavePathChooser(parent)](const QByteArray& bytes, const QString& suggestedName,
                                                     const QString& extension) {
        // An engine is created for each save, so the saver keeps just the path chooser between
        // calls.
        EngineLibrary engine;
        return saveBytesToChosenFile(suggestedName, extension, bytes, chooser, engine);
    };
}

void blurWhileOpen(QWidget& backdrop, QDialog& dialog) {
    auto* blur = new QGraphicsBlurEffect;
    blur->setBlurRadius(kBackdropBlurPx);
    backdrop.setGraphicsEffect(blur);
    // Tied to destruction, not to closing, so it depends on the dialog deleting itself; clearing
    // the effect also deletes the blur, which the backdrop owns.
    QObject::connect(&dialog, &QObject::destroyed, &backdrop, [target = QPointer<QWidget>(&backdrop)] {
        if (target) target->setGraphicsEffect(nullptr);
    });
}

}  // namespace

SpeechToolsDialog* showSpeechToolsDialog(EditorScreen& screen, const VoiceServiceConfig& voiceService) {
    auto* dialog =
        new SpeechToolsDialog(std::make_unique<EditorVoiceBridge>(screen.controller()),
                              {.voiceService = voiceService, .saveFile = dialogFileSaver(&screen)}, &screen);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The selection and the document decide what the local tab offers.
    for (auto signal : {&EditorController::documentChanged, &EditorController::viewStateChanged})
        QObject::connect(&screen.controller(), signal, dialog, &SpeechToolsDialog::editorChanged);
    blurWhileOpen(screen.view(), *dialog);
    dialog->open();
    return dialog;
}

}  // namespace kavro
