/*
 * Puts the local transcription and the voice studio side by side as two pages of one modal dialog.
 * Both work through the one editor the dialog owns and save through the same service. Subtitles
 * that reach the montage close it as accepted; the close button rejects it.
 */
#include "speech/tools/speech_tools_dialog.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "speech/tools/local_transcription_panel.h"
#include "speech/voice/voice_job_controller.h"
#include "speech/voice/voice_studio_panel.h"

namespace kavro {

SpeechToolsDialog::SpeechToolsDialog(std::unique_ptr<VoiceEditor> editor, SpeechToolsServices services,
                                     QWidget* parent)
    : QDialog(parent), editor_(std::move(editor)) {
    setWindowTitle("IA locale gratuite : transcription et sous-titres");
    setModal(true);
    setFixedSize(800, 620);
    // The voice job must exist before the panel that refers to it, and both panels before
    // `buildTabs`, which places them in the stack that becomes their parent.
    voiceJob_ = std::make_unique<VoiceJobController>(
        VoiceJobServices{*editor_, mediaTools_, clock_, standardVoiceFolders()}, services.voiceService);
    localPanel_ = new LocalTranscriptionPanel(
        *editor_, std::make_unique<LocalTranscriptionState>(services.transcription()), services.saveFile);
    voicePanel_ = new VoiceStudioPanel(*voiceJob_, voiceFileSaver(services.saveFile));
    connect(localPanel_, &LocalTranscriptionPanel::inserted, this, &QDialog::accept);
    buildTabs();
    showTab(0);
}

// The panels go first, while the jobs they show still exist; then the voice job's disposal sends
// its last cancel, and the editor's view goes last.
SpeechToolsDialog::~SpeechToolsDialog() {
    // Left to Qt, the pages would be deleted by the base class, after this class's members, and so
    // after the voice job and editor the panels refer to.
    delete pages_;
    voiceJob_->dispose();
}

void SpeechToolsDialog::buildTabs() {
    localTab_ = new QPushButton("Local · gratuit");
    voiceTab_ = new QPushButton("Tembrin");
    closeButton_ = new QPushButton("Fermer");
    // A button group is exclusive by default, so checking one tab unchecks the other.
    auto* tabs = new QButtonGroup(this);
    for (QPushButton* tab : {localTab_, voiceTab_}) {
        tab->setCheckable(true);
        tab->setProperty("tab", true);
        tabs->addButton(tab);
    }
    connect(localTab_, &QPushButton::clicked, this, [this] { showTab(0); });
    connect(voiceTab_, &QPushButton::clicked, this, [this] { showTab(1); });
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);

    auto* top = new QHBoxLayout;
    top->addWidget(localTab_);
    top->addWidget(voiceTab_);
    top->addStretch(1);
    top->addWidget(closeButton_);
    pages_ = new QStackedWidget;
    // The order of adding sets the indexes `showTab` uses: 0 local, 1 voice.
    pages_->addWidget(localPanel_);
    pages_->addWidget(voicePanel_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addLayout(top);
    layout->addWidget(pages_, 1);
}

void SpeechToolsDialog::showTab(int index) {
    pages_->setCurrentIndex(index);
    localTab_->setChecked(index == 0);
    voiceTab_->setChecked(index == 1);
}

void SpeechToolsDialog::editorChanged() { localPanel_->showState(); }

}  // namespace kavro
