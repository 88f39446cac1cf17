#pragma once

#include <QPointer>
#include <QWidget>

#include "speech/voice/voice_editor.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace kavro {

class TranslationReviewDialog;
class VoiceJobController;

// The "Studio Tembrin" panel: it shows its controller's state and rebuilds from it on every change.
// Its text field is bound to the controller's text. The controller outlives the panel.
class VoiceStudioPanel : public QWidget {
    Q_OBJECT
public:
    VoiceStudioPanel(VoiceJobController& controller, VoiceFileSaver saver, QWidget* parent = nullptr);

    // "Relire et corriger la traduction": the review dialog over the panel, which rebuilds once it
    // closes. The dialog deletes itself on closing.
    TranslationReviewDialog* openTranslationReview();

    QPushButton* loadButton() const { return loadButton_; }
    QComboBox* operationMenu() const { return operationMenu_; }
    QComboBox* voiceMenu() const { return voiceMenu_; }
    QPlainTextEdit* textField() const { return textField_; }
    QCheckBox* consentBox() const { return consentBox_; }
    QPushButton* mainButton() const { return mainButton_; }
    QPushButton* reviewButton() const { return reviewButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }
    QLabel* statusLine() const { return statusLine_; }
    QPushButton* pollButton() const { return pollButton_; }
    QPushButton* addResultButton() const { return addResultButton_; }

private:
    void buildForm();
    void connectControls();
    void showState();

    VoiceJobController& controller_;
    VoiceFileSaver saver_;
    QPointer<TranslationReviewDialog> review_;

    QPushButton* loadButton_;
    QWidget* form_;
    QComboBox* operationMenu_;
    QWidget* languages_;
    QComboBox* sourceMenu_;
    QComboBox* targetMenu_;
    QComboBox* voiceMenu_;
    QLabel* note_;
    QLabel* warning_;
    QPlainTextEdit* textField_;
    QCheckBox* consentBox_;
    QPushButton* mainButton_;
    QWidget* reviewActions_;
    QPushButton* reviewButton_;
    QPushButton* subtitlesButton_;
    QProgressBar* progressBar_;
    QPushButton* cancelButton_;
    QLabel* statusLine_;
    QPushButton* pollButton_;
    QWidget* resultActions_;
    QPushButton* addResultButton_;
    QPushButton* saveAudioButton_;
};

}  // namespace kavro
