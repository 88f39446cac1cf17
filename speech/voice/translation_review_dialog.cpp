/*
 * Builds the review dialog from its state and keeps the widgets in step with it. confirm() copies
 * the fields into the state and spawns the save, runSave() awaits the outcome, and showState()
 * brings the enabled flags, the button label and the error line up to date. Fields and units are
 * matched by index, so the two lists must keep the same order and length.
 */
#include "speech/voice/translation_review_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "speech/voice/voice_widgets.h"

namespace kavro {
namespace {

constexpr char kIntro[] =
    "Relisez la reconnaissance et sa traduction. Toutes les unités et les pauses sont "
    "conservées. Cette validation ne certifie pas une traduction automatique.";

// The caption doubles as the accessible name, since the visible label is a separate widget that
// isn't linked to the field.
QPlainTextEdit* unitField(const std::string& text, const QString& caption) {
    auto* field = new QPlainTextEdit(QString::fromStdString(text));
    field->setPlaceholderText(caption);
    field->setAccessibleName(caption);
    field->setFixedHeight(64);
    return field;
}

// The box has no parent yet; it takes over the label and the field through its layout, and the
// caller must place it in a layout in turn.
QWidget* captioned(const QString& caption, QWidget* field) {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(plainLabel(caption));
    layout->addWidget(field);
    return box;
}

}  // namespace

TranslationReviewDialog::TranslationReviewDialog(TranslationReviewState& review, QWidget* parent)
    : QDialog(parent), state_(review) {
    setWindowTitle("Relire la traduction");
    resize(760, 500);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(plainLabel(kIntro));
    if (!state_.warnings().empty()) {
        layout->addWidget(warningLabel(QString::fromStdString(state_.warnings())));
    }
    // Also fills fields_, so it must run before showState(). The stretch factor gives the list the
    // spare height.
    layout->addWidget(buildUnitList(), 1);
    errorLine_ = warningLabel({});
    layout->addWidget(errorLine_);

    laterButton_ = new QPushButton("Plus tard");
    // Created without a text; showState() sets the label, which changes while saving.
    confirmButton_ = new QPushButton;
    confirmButton_->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(laterButton_);
    buttons->addWidget(confirmButton_);
    layout->addLayout(buttons);
    connect(laterButton_, &QPushButton::clicked, this, &TranslationReviewDialog::reject);
    connect(confirmButton_, &QPushButton::clicked, this, &TranslationReviewDialog::confirm);
    // Comes last because it touches the fields, both buttons and the error line, and it hides that
    // line while there is no error.
    showState();
}

TranslationReviewDialog::~TranslationReviewDialog() = default;

QWidget* TranslationReviewDialog::buildUnitList() {
    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    for (const auto& unit : state_.units()) {
        auto* source = unitField(unit.source, "Texte source");
        auto* text = unitField(unit.text, "Traduction à prononcer");
        fields_.emplace_back(source, text);
        rows->addWidget(plainLabel(QString::fromStdString(unit.heading)));
        auto* pair = new QHBoxLayout;
        pair->addWidget(captioned("Texte source", source));
        pair->addWidget(captioned("Traduction à prononcer", text));
        rows->addLayout(pair);
    }
    // Takes up the leftover height, so a few units stay together at the top.
    rows->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    // The scroll area takes ownership of the list.
    scroll->setWidget(list);
    return scroll;
}

void TranslationReviewDialog::confirm() {
    if (state_.isSaving()) return;
    // The texts must be in the state before the save is spawned, because save() builds its request
    // from the units.
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        state_.units()[i].source = fields_[i].first->toPlainText().toStdString();
        state_.units()[i].text = fields_[i].second->toPlainText().toStdString();
    }
    steps_.spawn(runSave());
    // Follows the spawn because save() itself raises the saving flag as it starts; called earlier,
    // this would still show the idle state.
    showState();
}

Async<void> TranslationReviewDialog::runSave() {
    auto saving = state_.save();
    const bool saved = co_await std::move(saving);
    // Runs after success and failure alike: a refusal unlocks the fields with the edits still in
    // them and shows the error, and the dialog stays open.
    showState();
    if (saved) accept();
}

void TranslationReviewDialog::reject() {
    // QDialog sends Escape and the window's close through here, so this one check covers them
    // along with the "Plus tard" button.
    if (!state_.isSaving()) QDialog::reject();
}

void TranslationReviewDialog::showState() {
    const bool saving = state_.isSaving();
    for (const auto& [source, text] : fields_) {
        source->setEnabled(!saving);
        text->setEnabled(!saving);
    }
    laterButton_->setEnabled(!saving);
    confirmButton_->setEnabled(!saving);
    confirmButton_->setText(QString::fromStdString(state_.confirmLabel()));
    errorLine_->setText(QString::fromStdString(state_.errorLine()));
    // A hidden label takes no room in the layout, so no gap is left when there is no error.
    errorLine_->setVisible(!state_.errorLine().empty());
}

}  // namespace kavro
