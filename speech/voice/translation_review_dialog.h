#pragma once

#include <QDialog>
#include <utility>
#include <vector>

#include "speech/voice/async_task.h"
#include "speech/voice/translation_review.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace kavro {

// "Relire la traduction": every unit of the draft with its recognised text and the translation to
// speak, both editable. "Valider la relecture" saves them under the draft's revision and closes with
// true; "Plus tard" closes with false. While saving, the fields and buttons are disabled and the
// dialog cannot be dismissed. Texts of the service are shown as plain text.
class TranslationReviewDialog : public QDialog {
    Q_OBJECT
public:
    // The review must hold a draft.
    explicit TranslationReviewDialog(TranslationReviewState& review, QWidget* parent = nullptr);
    ~TranslationReviewDialog() override;

    // "Valider la relecture".
    void confirm();
    bool isSaving() const { return state_.isSaving(); }
    // Escape, "Plus tard" and the window's close do nothing while saving.
    void reject() override;

    // The "Texte source" and "Traduction à prononcer" fields of each unit, in order.
    const std::vector<std::pair<QPlainTextEdit*, QPlainTextEdit*>>& unitFields() const { return fields_; }
    QLabel* errorLine() const { return errorLine_; }
    QPushButton* confirmButton() const { return confirmButton_; }
    QPushButton* laterButton() const { return laterButton_; }

private:
    QWidget* buildUnitList();
    Async<void> runSave();
    void showState();

    TranslationReviewDialogState state_;
    std::vector<std::pair<QPlainTextEdit*, QPlainTextEdit*>> fields_;
    QLabel* errorLine_;
    QPushButton* laterButton_;
    QPushButton* confirmButton_;
    AsyncScope steps_;  // last: a save in flight ends before the widgets it touches
};

}  // namespace kavro
