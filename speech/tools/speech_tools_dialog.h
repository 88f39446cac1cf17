#pragma once

#include <QDialog>
#include <memory>

#include "speech/tools/chosen_file_saver.h"
#include "speech/transcription/local_transcription_state.h"
#include "speech/voice/voice_editor.h"
#include "speech/voice/voice_runtime.h"
#include "speech/voice/voice_service_client.h"

class QPushButton;
class QStackedWidget;

namespace kavro {

class LocalTranscriptionPanel;
class VoiceJobController;
class VoiceStudioPanel;

// What the speech tools work with besides the editor: the machine's transcription, the voice
// service of the signed-in session and the file chooser behind every save.
struct SpeechToolsServices {
    std::function<TranscriptionServices()> transcription = defaultTranscriptionServices;
    VoiceServiceConfig voiceService;
    ChosenFileSaver saveFile;
};

// The speech tools of an open editor: tabs "Local · gratuit" (local transcription) and "Tembrin"
// (the voice studio over its own voice job controller) with "Fermer". It owns both jobs: closing
// or destroying it cancels a running local transcription and a queued or running remote job (one
// cancel request, then the voice client closes).
class SpeechToolsDialog : public QDialog {
    Q_OBJECT
public:
    SpeechToolsDialog(std::unique_ptr<VoiceEditor> editor, SpeechToolsServices services,
                      QWidget* parent = nullptr);
    ~SpeechToolsDialog() override;

    // The selected tab: 0 the local transcription, 1 the voice studio.
    void showTab(int index);
    // Follows a change of the editor (its selection or document).
    void editorChanged();

    LocalTranscriptionPanel& localPanel() const { return *localPanel_; }
    VoiceStudioPanel& voicePanel() const { return *voicePanel_; }
    VoiceJobController& voiceJob() const { return *voiceJob_; }
    QPushButton* localTab() const { return localTab_; }
    QPushButton* voiceTab() const { return voiceTab_; }
    QPushButton* closeButton() const { return closeButton_; }

private:
    void buildTabs();

    std::unique_ptr<VoiceEditor> editor_;
    ProcessVoiceMediaTools mediaTools_;
    SteadyVoiceClock clock_;
    std::unique_ptr<VoiceJobController> voiceJob_;
    QPushButton* localTab_ = nullptr;
    QPushButton* voiceTab_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    LocalTranscriptionPanel* localPanel_ = nullptr;
    VoiceStudioPanel* voicePanel_ = nullptr;
};

}  // namespace kavro
