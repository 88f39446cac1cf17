/*
 * Builds modal prompts from shared pieces: a titled shell comes first, then text or an input
 * field, then a row of buttons. The buttons only accept or reject the dialog. The caller's
 * callback hangs on the finished signal, so a button, Escape and the window's close control all
 * end on the same path. The functions return while the dialog is still open, so whatever the
 * callback needs is captured by value or held in shared storage.
 */
#include "shell/screens/screen_dialogs.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <memory>

namespace kavro {
namespace {

// Must run before addText and addButtons, which append to the vertical layout installed here. The
// dialog deletes itself once closed, so a pointer kept by a caller is no longer valid after that.
QDialog* newDialog(QWidget* parent, const QString& title) {
    auto* dialog = new QDialog(parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(title);
    dialog->setModal(true);
    auto* layout = new QVBoxLayout(dialog);
    auto* heading = new QLabel(title, dialog);
    heading->setObjectName("dialogTitle");
    heading->setStyleSheet("font-weight: bold; font-size: 15px;");
    layout->addWidget(heading);
    return dialog;
}

QLabel* addText(QDialog* dialog, const QString& text) {
    auto* label = new QLabel(text, dialog);
    label->setObjectName("dialogText");
    label->setWordWrap(true);
    label->setMinimumWidth(320);
    dialog->layout()->addWidget(label);
    return label;
}

QDialogButtonBox* addButtons(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(dialog);
    dialog->layout()->addWidget(buttons);
    return buttons;
}

}  // namespace

// The callback is optional here and is tested before the call; the other prompts call theirs
// untested, so they need a non-empty function.
QDialog* showNoticeDialog(QWidget* parent, const QString& title, const QString& message,
                          std::function<void()> closed) {
    QDialog* dialog = newDialog(parent, title);
    addText(dialog, message);
    QPushButton* ok = addButtons(dialog)->addButton("Compris", QDialogButtonBox::AcceptRole);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::reject);  // closes with no result
    QObject::connect(dialog, &QDialog::finished, dialog, [closed = std::move(closed)](int) {
        if (closed) closed();
    });
    dialog->open();
    return dialog;
}

QDialog* editActionNoticeDialog(QWidget* parent, const QString& message, std::function<void()> closed) {
    return showNoticeDialog(parent, "Action de montage", message, std::move(closed));
}

QDialog* confirmQuitUnsynced(QWidget* parent, const QString& statusText,
                             std::function<void(bool quit)> answer) {
    QDialog* dialog = newDialog(parent, "Projet non synchronisé");
    addText(dialog, statusText);
    QDialogButtonBox* buttons = addButtons(dialog);
    QPushButton* stay = buttons->addButton("Rester", QDialogButtonBox::RejectRole);
    QPushButton* quit = buttons->addButton("Quitter avec la copie locale", QDialogButtonBox::AcceptRole);
    QObject::connect(stay, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(quit, &QPushButton::clicked, dialog, &QDialog::accept);
    // Only the quit button yields Accepted. Escape or closing the window yields Rejected, which
    // reads as false, so dismissing the question never counts as a decision to quit.
    QObject::connect(dialog, &QDialog::finished, dialog,
                     [answer = std::move(answer)](int result) { answer(result == QDialog::Accepted); });
    dialog->open();
    return dialog;
}

QDialog* askTextInput(QWidget* parent, const QString& title,
                      std::function<void(std::optional<QString>)> answer, const TextPromptOptions& options) {
    QDialog* dialog = newDialog(parent, title);
    auto* label = new QLabel(options.label, dialog);
    dialog->layout()->addWidget(label);
    auto* field = new QLineEdit(options.initialText, dialog);
    field->setObjectName("promptField");
    field->setFixedWidth(320);
    // Also cuts a longer initial text down to its first 80 characters.
    field->setMaxLength(80);
    field->setPlaceholderText(options.hint);
    // A decimal number, with either separator, blanks and a percent sign as people type them;
    // the caller reads the value.
    if (options.numeric)
        field->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 .,%]*")), field));
    field->selectAll();
    dialog->layout()->addWidget(field);
    QDialogButtonBox* buttons = addButtons(dialog);
    QPushButton* cancel = buttons->addButton("Annuler", QDialogButtonBox::RejectRole);
    QPushButton* confirm = buttons->addButton(options.confirmLabel, QDialogButtonBox::AcceptRole);
    confirm->setDefault(true);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    // Shared between the submit and finished handlers, which both run after this function has
    // returned. It stays empty until a submit succeeds, so cancelling needs no code of its own to
    // answer none.
    auto entered = std::make_shared<std::optional<QString>>();
    // Stores the entry before accepting, because accept() triggers the finished handler that reads
    // it. For example, "  Clip 1 " is stored as "Clip 1", while three blanks trim to nothing and
    // leave the dialog open.
    const auto submit = [dialog, field, entered] {
        const QString text = field->text().trimmed();
        if (text.isEmpty()) return;  // a blank entry cannot be confirmed: the prompt stays open
        *entered = text;
        dialog->accept();
    };
    QObject::connect(confirm, &QPushButton::clicked, dialog, submit);
    QObject::connect(field, &QLineEdit::returnPressed, dialog, submit);
    QObject::connect(dialog, &QDialog::finished, dialog,
                     [answer = std::move(answer), entered](int) { answer(*entered); });
    dialog->open();
    // Puts the cursor in the field rather than on a button, so typing at once replaces the
    // selected initial text.
    field->setFocus();
    return dialog;
}

}  // namespace kavro
