#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "speech/tools/chosen_file_saver.h"
#include "speech/transcription/local_transcription_state.h"
#include "speech/voice/voice_editor.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace kavro {

// The "Local · gratuit" tab: the selected clip transcribed on this machine, its subtitles corrected
// as SRT text, then inserted as text clips on a new track (one edit) or saved as an SRT file. It
// rebuilds from its job and its text on every change; `showState` also follows the editor.
class LocalTranscriptionPanel : public QWidget {
    Q_OBJECT
public:
    LocalTranscriptionPanel(VoiceEditor& editor, std::unique_ptr<LocalTranscriptionState> transcription,
                            ChosenFileSaver saveFile, QWidget* parent = nullptr);
    // Disposes the job first: a running transcription is cancelled and its files removed.
    ~LocalTranscriptionPanel() override;

    void showState();
    void transcribeSelectedClip();
    void addSubtitlesToMontage();
    void exportSubtitlesSrt();

    LocalTranscriptionState& transcription() { return *transcription_; }
    QLabel* clipLine() const { return clipLine_; }
    QComboBox* languageMenu() const { return languageMenu_; }
    QCheckBox* translateBox() const { return translateBox_; }
    QPushButton* transcribeButton() const { return transcribeButton_; }
    QProgressBar* progressBar() const { return progressBar_; }
    QPushButton* cancelButton() const { return cancelButton_; }
    QLabel* statusLine() const { return statusLine_; }
    QPlainTextEdit* srtField() const { return srtField_; }
    QPushButton* addButton() const { return addButton_; }
    QPushButton* saveButton() const { return saveButton_; }

signals:
    // The subtitles are in the montage: the dialog around the panel closes.
    void inserted();

private:
    void buildForm();
    void connectControls();
    void setPanelStatus(const QString& status);
    std::optional<QString> selectedMediaPath() const;

    VoiceEditor& editor_;
    std::unique_ptr<LocalTranscriptionState> transcription_;
    ChosenFileSaver saveFile_;
    // A message of the panel's own actions, shown instead of the job's status until the next job.
    std::optional<QString> panelStatus_;
    bool awaitingCues_ = false;

    QLabel* clipLine_;
    QComboBox* languageMenu_;
    QCheckBox* translateBox_;
    QPushButton* transcribeButton_;
    QWidget* progressRow_;
    QProgressBar* progressBar_;
    QPushButton* cancelButton_;
    QLabel* statusLine_;
    QPlainTextEdit* srtField_;
    QPushButton* addButton_;
    QPushButton* saveButton_;
};

}  // namespace kavro
