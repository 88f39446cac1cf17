/*
 * Builds a dialog for one of three guidance cases and reports the answer when it closes. Each
 * button stores its intent in a shared slot and then accepts the dialog; the finished handler
 * passes the slot's content to choice. Because the slot starts empty, closing with Escape or the
 * window button reports the same as "Annuler".
 */
#include "shell/screens/password_help_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace kavro {
namespace {

struct HelpText {
    QString title;
    QString text;
};

HelpText helpText(PasswordGuidance guidance) {
    switch (guidance) {
        case PasswordGuidance::create:
            return {"Créez votre mot de passe",
                    "Votre compte n’a pas encore de mot de passe Molvane. Vérifiez votre e-mail "
                    "par code pour en créer un."};
        case PasswordGuidance::reset:
            return {"Mot de passe oublié ?",
                    "Le mot de passe saisi est incorrect. Vous pouvez le réinitialiser après "
                    "vérification de votre adresse e-mail."};
        // Leaves the switch for the general text below, which also serves a value that no case
        // names.
        case PasswordGuidance::verify:
            break;
    }
    return {"Créer ou réinitialiser",
            "Vous n’avez pas de mot de passe, ou vous l’avez oublié ? Vérifiez votre e-mail "
            "pour créer ou réinitialiser votre mot de passe."};
}

}  // namespace

QDialog* showPasswordHelpDialog(QWidget* parent, PasswordGuidance guidance,
                                std::function<void(std::optional<AuthIntent>)> choice) {
    const HelpText help = helpText(guidance);
    auto* dialog = new QDialog(parent);
    dialog->setObjectName("passwordHelpDialog");
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(help.title);
    auto* layout = new QVBoxLayout(dialog);
    auto* title = new QLabel(help.title, dialog);
    title->setStyleSheet("font-weight: bold; font-size: 15px;");
    layout->addWidget(title);
    auto* text = new QLabel(help.text, dialog);
    text->setObjectName("dialogText");
    text->setWordWrap(true);
    text->setMinimumWidth(340);
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(dialog);
    layout->addWidget(buttons);

    // Shared between the button handlers and the finished handler, which run after this function
    // has returned.
    auto chosen = std::make_shared<std::optional<AuthIntent>>();
    // Captures by reference because it is called only within this function; the click handler
    // inside copies what it needs.
    const auto offer = [&](const QString& label, std::optional<AuthIntent> intent,
                           QDialogButtonBox::ButtonRole role) {
        QPushButton* button = buttons->addButton(label, role);
        QObject::connect(button, &QPushButton::clicked, dialog, [dialog, chosen, intent] {
            *chosen = intent;
            // Accepts for "Annuler" too, so the dialog's result code says nothing about the
            // choice. The slot has to be filled first, since accept() emits finished before it
            // returns.
            dialog->accept();
        });
        return button;
    };
    offer("Annuler", std::nullopt, QDialogButtonBox::RejectRole);
    offer("Connexion OTP", AuthIntent::otp, QDialogButtonBox::ActionRole);
    const AuthIntent next =
        guidance == PasswordGuidance::create ? AuthIntent::createPassword : AuthIntent::resetPassword;
    offer("Continuer", next, QDialogButtonBox::AcceptRole)->setDefault(true);
    QObject::connect(dialog, &QDialog::finished, dialog,
                     [chosen, choice = std::move(choice)](int) { choice(*chosen); });
    dialog->open();
    return dialog;
}

}  // namespace kavro
