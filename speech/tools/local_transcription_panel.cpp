/*
 * Runs the tab from the selected clip to subtitles in the montage. A click starts a job, the job's
 * end fills the SRT field, and the field's text, corrected or not, is what gets parsed and
 * inserted or saved. Changes to the job or the text lead back to `showState`, which reads the
 * editor, the job and the field afresh rather than keeping copies. Refusals from the panel's own
 * actions appear in the status line.
 */
#include "speech/tools/local_transcription_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "document/edit/subtitle_insertion.h"
#include "document/format_error.h"
#include "speech/subtitles/srt_text.h"
#include "speech/subtitles/subtitle_cue.h"
#include "speech/tools/local_transcription_enabling.h"
#include "speech/voice/voice_widgets.h"

namespace kavro {
namespace {

constexpr char kNoClip[] = "Sélectionnez un clip vidéo ou audio dans la timeline.";

QLabel* titleLabel() {
    QLabel* title = plainLabel("Transcription locale gratuite");
    QFont font = title->font();
    font.setPointSize(14);
    font.setBold(true);
    title->setFont(font);
    return title;
}

}  // namespace

// The form must be built first: the widget pointers have no value until then, and both the
// connections and `showState` use them.
LocalTranscriptionPanel::LocalTranscriptionPanel(VoiceEditor& editor,
                                                 std::unique_ptr<LocalTranscriptionState> transcription,
                                                 ChosenFileSaver saveFile, QWidget* parent)
    : QWidget(parent),
      editor_(editor),
      transcription_(std::move(transcription)),
      saveFile_(std::move(saveFile)) {
    buildForm();
    connectControls();
    connect(transcription_.get(), &LocalTranscriptionState::changed, this,
            &LocalTranscriptionPanel::showState);
    connect(transcription_.get(), &LocalTranscriptionState::finished, this, [this] {
        // Only a job started by `transcribeSelectedClip` may replace the text; any other end of a
        // job leaves the user's corrections alone.
        if (!awaitingCues_) return;
        awaitingCues_ = false;
        // The field takes the job's cues, or nothing after a failure or a cancel.
        srtField_->setPlainText(formatSrtText(transcription_->cues()));
    });
    showState();
}

// Disconnecting comes before the disposal, so no signal raised by it can call into a panel that is
// being destroyed.
LocalTranscriptionPanel::~LocalTranscriptionPanel() {
    transcription_->disconnect(this);
    transcription_->dispose();
}

// Widgets are created without a parent; adding them to the layout gives them to the panel, which
// then deletes them.
void LocalTranscriptionPanel::buildForm() {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titleLabel());
    clipLine_ = plainLabel({});
    layout->addWidget(clipLine_);
    languageMenu_ = new QComboBox;
    // The second argument is the code handed to the job, so the visible label can change without
    // affecting it.
    languageMenu_->addItem("Détecter la langue", "auto");
    languageMenu_->addItem("Français", "fr");
    languageMenu_->addItem("Anglais", "en");
    layout->addWidget(leftAlignedRow({languageMenu_}));
    translateBox_ = new QCheckBox("Traduire les sous-titres en anglais");
    layout->addWidget(translateBox_);
    layout->addWidget(plainLabel("Traitement local · le doublage se trouve dans Tembrin"));
    transcribeButton_ = new QPushButton("Transcrire le clip sélectionné");
    transcribeButton_->setProperty("mainButton", true);
    layout->addWidget(transcribeButton_);
    progressBar_ = new QProgressBar;
    progressBar_->setTextVisible(false);
    cancelButton_ = new QPushButton("Annuler");
    // The bar and its cancel button share one widget so that a single call shows or hides both.
    progressRow_ = new QWidget;
    auto* progress = new QHBoxLayout(progressRow_);
    progress->setContentsMargins(0, 0, 0, 0);
    progress->addWidget(progressBar_, 1);
    progress->addWidget(cancelButton_);
    layout->addWidget(progressRow_);
    statusLine_ = plainLabel({});
    layout->addWidget(statusLine_);
    layout->addWidget(plainLabel("Sous-titres SRT modifiables"));
    srtField_ = new QPlainTextEdit;
    srtField_->setAccessibleName("Sous-titres SRT modifiables");
    layout->addWidget(srtField_, 1);
    addButton_ = new QPushButton("Ajouter au montage");
    saveButton_ = new QPushButton("Enregistrer le SRT");
    layout->addWidget(leftAlignedRow({addButton_, saveButton_}));
}

void LocalTranscriptionPanel::connectControls() {
    connect(transcribeButton_, &QPushButton::clicked, this, &LocalTranscriptionPanel::transcribeSelectedClip);
    connect(cancelButton_, &QPushButton::clicked, this,
            [this] { transcription_->cancelLocalTranscription(); });
    // Each edit reruns `showState`, which keeps the two buttons below in step with the text. For
    // that reason `showState` must not set the field's text itself, or the two would call each
    // other.
    connect(srtField_, &QPlainTextEdit::textChanged, this, &LocalTranscriptionPanel::showState);
    connect(addButton_, &QPushButton::clicked, this, &LocalTranscriptionPanel::addSubtitlesToMontage);
    connect(saveButton_, &QPushButton::clicked, this, &LocalTranscriptionPanel::exportSubtitlesSrt);
}

// No selection and a clip without an asset, such as a text clip, both give no path, which keeps
// transcribing disabled.
std::optional<QString> LocalTranscriptionPanel::selectedMediaPath() const {
    const auto clip = editor_.selectedClip();
    if (!clip || clip->assetId.empty()) return std::nullopt;
    return editor_.mediaPathOf(clip->assetId);
}

void LocalTranscriptionPanel::showState() {
    const auto clip = editor_.selectedClip();
    const bool running = transcription_->running();
    // The values follow the field order of LocalTranscriptionView; swapping two of the booleans
    // would still compile.
    const auto enabling = localTranscriptionEnabling(
        {running, clip.has_value(), selectedMediaPath().has_value(), srtField_->toPlainText()});
    clipLine_->setText(clip ? QString::fromStdString(clip->label) : QString(kNoClip));
    languageMenu_->setEnabled(enabling.inputs);
    translateBox_->setEnabled(enabling.inputs);
    // Read-only rather than disabled, so the text can still be scrolled and selected during a job.
    srtField_->setReadOnly(!enabling.inputs);
    transcribeButton_->setEnabled(enabling.transcribe);
    progressRow_->setVisible(enabling.progress);
    // Progress is a fraction and the cast drops decimals: 0.426 gives 42, and anything under 0.01
    // gives 0, which keeps the bar in its busy form.
    const int percent = static_cast<int>(transcription_->progress() * 100);
    progressBar_->setRange(0, percent > 0 ? 100 : 0);  // indeterminate until the engine reports
    progressBar_->setValue(percent);
    statusLine_->setText(panelStatus_.value_or(transcription_->status()));
    addButton_->setEnabled(enabling.addToMontage);
    saveButton_->setEnabled(enabling.saveSrt);
}

// Nothing signals a change of this message, so the redraw is asked for here.
void LocalTranscriptionPanel::setPanelStatus(const QString& status) {
    panelStatus_ = status;
    showState();
}

void LocalTranscriptionPanel::transcribeSelectedClip() {
    const auto clip = editor_.selectedClip();
    const auto mediaPath = selectedMediaPath();
    // The button is disabled in these cases, but the method is public and can be called without
    // it.
    if (!clip || !mediaPath || transcription_->running()) return;
    // A message left by an earlier insertion or save would otherwise hide the new job's status.
    panelStatus_.reset();
    // Set before the job starts, so that an end signalled during the call itself is not missed.
    awaitingCues_ = true;
    // The range is the part of the source the clip plays, not its position on the timeline.
    transcription_->runLocalTranscription({*mediaPath, clip->startMs, clip->endMs,
                                           languageMenu_->currentData().toString(),
                                           translateBox_->isChecked()});
}

void LocalTranscriptionPanel::addSubtitlesToMontage() {
    const auto clip = editor_.selectedClip();
    if (!clip) return;
    std::vector<SubtitleSpan> subtitles;
    try {
        // The whole text is parsed before the montage is touched: one bad block refuses
        // everything, shows its message and leaves the field as it was.
        subtitles = subtitleSpansOf(parseSrtCues(srtField_->toPlainText()));
    } catch (const FormatError& refusal) {
        return setPanelStatus(QString::fromUtf8(refusal.what()));
    }
    // Counted before the edit, because a larger count afterwards is the sign that the clips really
    // went in.
    const std::size_t clipsBefore = editor_.currentDocument().clips().size();
    // The edit keeps its own copies of the clip id and subtitles, and works on the document the
    // editor passes in.
    editor_.applyEdit([clipId = clip->id, subtitles](const TimelineDocument& current) {
        return insertSubtitleClips(current, clipId, subtitles);
    });
    // The dialog closes only over subtitles that are in the montage: an edit the editor ignored
    // (editing not allowed) leaves the text in the field to try again.
    if (!editor_.editorNotice() && editor_.currentDocument().clips().size() > clipsBefore) emit inserted();
}

// The text is written as it stands, without parsing, so an unfinished correction can be saved too.
// Cancelling the file choice returns false, which needs no message.
void LocalTranscriptionPanel::exportSubtitlesSrt() {
    try {
        saveFile_(srtField_->toPlainText().toUtf8(), "Kavro-sous-titres.srt", "srt");
    } catch (const FormatError& refusal) {
        setPanelStatus(QString::fromUtf8(refusal.what()));
    }
}

}  // namespace kavro
