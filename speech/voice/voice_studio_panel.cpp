/*
 * Builds the voice panel's widgets once and then keeps them matching the controller. User actions
 * go from a widget to the controller, which holds the form's values. When the controller emits
 * changed, showState computes a fresh VoicePanelState and writes it into the widgets, blocking
 * signals where such a write would look like user input. The widgets must be built before anything
 * is connected or shown, because both steps use their pointers.
 */
#include "speech/voice/voice_studio_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "platform/theme/theme_fonts.h"
#include "speech/voice/translation_review_dialog.h"
#include "speech/voice/voice_job_controller.h"
#include "speech/voice/voice_panel_state.h"
#include "speech/voice/voice_widgets.h"

namespace kavro {
namespace {

constexpr char kIntro[] =
    "Réutilisez les moteurs et voix autorisées de votre compte Molvane. Seul l’audio du clip "
    "sélectionné est transmis après votre accord ; les images restent sur cet appareil.";
constexpr char kConsent[] =
    "J’autorise le traitement de cet audio par Tembrin et dispose des droits nécessaires.";
constexpr char kConsentLine[] =
    "Compte, droits, limites et conditions Tembrin existants. Sources privées temporaires sur le serveur.";

QLabel* titleLabel() {
    QLabel* title = plainLabel("Studio Tembrin");
    QFont font = inDisplayFace(title->font());
    font.setPointSize(14);
    title->setFont(font);
    return title;
}

// Refills the menu with the choices, the current value selected, without telling anyone.
void showChoices(QComboBox* menu, const std::vector<VoicePanelChoice>& choices, const std::string& current) {
    // Clearing, adding and selecting would each emit index signals for states that exist only
    // during the refill.
    const QSignalBlocker quiet(menu);
    menu->clear();
    // QComboBox has no call to disable a single entry, so this goes through the QStandardItemModel
    // it uses by default. A menu given another kind of model would yield null here.
    auto* model = qobject_cast<QStandardItemModel*>(menu->model());
    for (const auto& choice : choices) {
        menu->addItem(QString::fromStdString(choice.label), QString::fromStdString(choice.value));
        // The entry just added is the last row: after the fourth addItem, count() is 4 and the row
        // is 3.
        model->item(menu->count() - 1)->setEnabled(choice.enabled);
        if (choice.value == current) menu->setCurrentIndex(menu->count() - 1);
    }
}

// With nothing selected, currentData is an invalid QVariant and the result is empty text.
std::string chosenValue(const QComboBox* menu) { return menu->currentData().toString().toStdString(); }

}  // namespace

// The controller is held by reference and must outlive the panel. The closing showState gives the
// widgets their first content, since changed may not have been emitted yet.
VoiceStudioPanel::VoiceStudioPanel(VoiceJobController& controller, VoiceFileSaver saver, QWidget* parent)
    : QWidget(parent), controller_(controller), saver_(std::move(saver)) {
    buildForm();
    connectControls();
    connect(&controller_, &VoiceJobController::changed, this, &VoiceStudioPanel::showState);
    showState();
}

void VoiceStudioPanel::buildForm() {
    // Widgets are created without a parent; adding them to a layout installed on the panel makes
    // them its descendants, so they are deleted with it.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titleLabel());
    layout->addWidget(plainLabel(kIntro));
    loadButton_ = new QPushButton("Charger le moteur Tembrin");
    layout->addWidget(leftAlignedRow({loadButton_}));

    // One container for the whole form lets showState hide or disable all of it in a single call.
    form_ = new QWidget;
    auto* form = new QVBoxLayout(form_);
    // The outer layout already has margins; a second set would indent the form against the rows
    // around it.
    form->setContentsMargins(0, 0, 0, 0);
    operationMenu_ = new QComboBox;
    form->addWidget(operationMenu_);
    sourceMenu_ = new QComboBox;
    targetMenu_ = new QComboBox;
    languages_ = leftAlignedRow({sourceMenu_, targetMenu_});
    form->addWidget(languages_);
    voiceMenu_ = new QComboBox;
    voiceMenu_->setFixedWidth(300);
    voiceMenu_->setPlaceholderText("Choisir une voix");
    voiceMenu_->setAccessibleName("Choisir une voix");
    form->addWidget(voiceMenu_);
    // Both texts start empty and are filled by showState, which hides a label that has nothing to
    // say.
    note_ = plainLabel({});
    warning_ = warningLabel({});
    form->addWidget(note_);
    form->addWidget(warning_);
    textField_ = new QPlainTextEdit;
    textField_->setPlaceholderText("Texte à relire ou modifier");
    textField_->setAccessibleName("Texte à relire ou modifier");
    textField_->setMinimumHeight(90);
    form->addWidget(textField_);
    consentBox_ = new QCheckBox(kConsent);
    form->addWidget(consentBox_);
    form->addWidget(plainLabel(kConsentLine));
    mainButton_ = new QPushButton;
    mainButton_->setProperty("mainButton", true);
    form->addWidget(mainButton_);
    layout->addWidget(form_);

    reviewButton_ = new QPushButton("Relire et corriger la traduction");
    subtitlesButton_ = new QPushButton("Enregistrer les sous-titres traduits");
    reviewActions_ = leftAlignedRow({reviewButton_, subtitlesButton_});
    layout->addWidget(reviewActions_);
    progressBar_ = new QProgressBar;
    progressBar_->setTextVisible(false);
    layout->addWidget(progressBar_);
    cancelButton_ = new QPushButton("Annuler le traitement");
    layout->addWidget(leftAlignedRow({cancelButton_}));
    statusLine_ = plainLabel({});
    layout->addWidget(statusLine_);
    pollButton_ = new QPushButton("Vérifier le traitement existant");
    layout->addWidget(leftAlignedRow({pollButton_}));
    addResultButton_ = new QPushButton("Ajouter la voix au montage");
    saveAudioButton_ = new QPushButton("Enregistrer l’audio");
    resultActions_ = leftAlignedRow({addResultButton_, saveAudioButton_});
    layout->addWidget(resultActions_);
    // The stretch takes the spare height, so the rows stay together at the top when parts are
    // hidden.
    layout->addStretch(1);
}

void VoiceStudioPanel::connectControls() {
    // c is a reference to the controller, so the lambdas that capture it reach the controller
    // itself and stay valid after this method returns.
    auto& c = controller_;
    connect(loadButton_, &QPushButton::clicked, this, [&c] { c.loadVoiceEngine(); });
    // activated fires only when the user picks an entry, not when showChoices sets the index, so a
    // refill does not come back as a choice.
    connect(operationMenu_, &QComboBox::activated, this,
            [this] { controller_.setOperation(chosenValue(operationMenu_)); });
    connect(sourceMenu_, &QComboBox::activated, this,
            [this] { controller_.setSourceLanguage(chosenValue(sourceMenu_)); });
    connect(targetMenu_, &QComboBox::activated, this,
            [this] { controller_.setTargetLanguage(chosenValue(targetMenu_)); });
    connect(voiceMenu_, &QComboBox::activated, this,
            [this] { controller_.setSelectedVoice(chosenValue(voiceMenu_)); });
    // textChanged also fires for text set by code, so showState must block it when it writes the
    // field. The same goes for toggled on the consent box.
    connect(textField_, &QPlainTextEdit::textChanged, this,
            [this] { controller_.setText(textField_->toPlainText().toStdString()); });
    connect(consentBox_, &QCheckBox::toggled, this, [&c](bool checked) { c.setConsent(checked); });
    connect(mainButton_, &QPushButton::clicked, this, [&c] { c.startVoiceJob(); });
    connect(reviewButton_, &QPushButton::clicked, this, &VoiceStudioPanel::openTranslationReview);
    connect(subtitlesButton_, &QPushButton::clicked, this,
            [this] { controller_.saveTranslatedSubtitles(saver_); });
    connect(cancelButton_, &QPushButton::clicked, this, [&c] { c.cancelVoiceJob(); });
    connect(pollButton_, &QPushButton::clicked, this, [&c] { c.pollVoiceJob(); });
    connect(addResultButton_, &QPushButton::clicked, this, [&c] { c.addVoiceResultTrack(); });
    connect(saveAudioButton_, &QPushButton::clicked, this, [this] { controller_.saveVoiceAudio(saver_); });
}

// Returns the dialog already open instead of a second one, and null when there is no draft or the
// controller is busy.
TranslationReviewDialog* VoiceStudioPanel::openTranslationReview() {
    if (review_ || !controller_.hasDraft() || controller_.isBusy()) return review_;
    review_ = new TranslationReviewDialog(controller_.review(), this);
    // The dialog deletes itself when closed, so its pointer must not be kept beyond that.
    review_->setAttribute(Qt::WA_DeleteOnClose);
    // Closing the dialog redraws the panel even if the controller emitted nothing, so the main
    // button can switch to "Générer le doublage" once the translation is reviewed.
    connect(review_, &QDialog::finished, this, &VoiceStudioPanel::showState);
    // open returns at once and makes the dialog modal to its window, so events keep running,
    // unlike with exec.
    review_->open();
    return review_;
}

void VoiceStudioPanel::showState() {
    const VoicePanelState state = voicePanelState(controller_);
    // The cancel button is left out on purpose of this list: it is needed exactly while the others
    // are disabled.
    for (QWidget* control :
         std::initializer_list<QWidget*>{loadButton_, form_, reviewActions_, pollButton_, resultActions_}) {
        control->setEnabled(state.controlsEnabled);
    }
    loadButton_->setVisible(state.showLoadButton);
    form_->setVisible(state.loaded);
    showChoices(operationMenu_, state.operations, controller_.operation());
    languages_->setVisible(state.showLanguages);
    showChoices(sourceMenu_, state.sourceLanguages, controller_.sourceLanguage());
    showChoices(targetMenu_, state.targetLanguages, controller_.targetLanguage());
    voiceMenu_->setVisible(state.showVoiceMenu);
    // No selected voice is passed as empty text, the same value chosenValue gives for an empty
    // selection.
    showChoices(voiceMenu_, state.voices, controller_.selectedVoiceId().value_or(""));
    note_->setText(QString::fromStdString(state.note));
    note_->setVisible(!state.note.empty());
    warning_->setText(QString::fromStdString(state.warning));
    warning_->setVisible(!state.warning.empty());
    textField_->setVisible(state.showTextField);
    // Written only when it differs, because setPlainText resets the cursor and the undo history; a
    // redraw while the user types would otherwise throw the cursor to the start.
    if (const QString text = QString::fromStdString(controller_.text()); textField_->toPlainText() != text) {
        const QSignalBlocker quiet(textField_);
        textField_->setPlainText(text);
    }
    {
        // Blocked so that showing the stored consent is not reported back as the user ticking the
        // box.
        const QSignalBlocker quiet(consentBox_);
        consentBox_->setChecked(controller_.consent());
    }
    mainButton_->setText(QString::fromStdString(state.mainButton));
    // form_ is disabled while busy, and a child of a disabled widget stays disabled, so this
    // matters only when the form is usable.
    mainButton_->setEnabled(state.mainButtonEnabled);
    reviewActions_->setVisible(state.showReviewActions);
    progressBar_->setVisible(state.showProgress);
    // A range of 0 to 0 makes QProgressBar show a moving busy indicator instead of a share.
    progressBar_->setRange(0, state.progressDeterminate ? 100 : 0);
    // The fraction is cut, not rounded: 0.425 shows as 42, and 100 appears only at 1.0.
    progressBar_->setValue(static_cast<int>(controller_.progress() * 100));
    cancelButton_->setVisible(state.showCancel);
    statusLine_->setText(QString::fromStdString(state.status.value_or("")));
    // An absent status hides the line, while a present but empty one keeps its place.
    statusLine_->setVisible(state.status.has_value());
    pollButton_->setVisible(state.showPollButton);
    resultActions_->setVisible(state.showResultActions);
}

}  // namespace kavro
