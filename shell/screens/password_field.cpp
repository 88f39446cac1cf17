/*
 * Combines a label, an entry, a visibility action and an error line in one widget, with the echo
 * mode as the only record of whether the password shows. validate() reads the texts at the moment
 * of the call, hands them to validateNewPassword() and shows the outcome, which errorText() reads
 * back.
 */
#include "shell/screens/password_field.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/theme/theme_colours.h"
#include "shell/screens/sign_in_validation.h"

namespace kavro {

// comparedWith is kept as a plain pointer and read at each validate(), so that field has to exist
// for as long as this one is validated.
PasswordField::PasswordField(const QString& label, bool newPassword, const PasswordField* comparedWith,
                             QWidget* parent)
    : QWidget(parent), newPassword_(newPassword), comparedWith_(comparedWith) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    label_ = new QLabel(this);
    layout->addWidget(label_);
    edit_ = new QLineEdit(this);
    toggle_ =
        edit_->addAction(style()->standardIcon(QStyle::SP_DialogHelpButton), QLineEdit::TrailingPosition);
    connect(toggle_, &QAction::triggered, this,
            [this] { showVisibility(edit_->echoMode() == QLineEdit::Password); });
    layout->addWidget(edit_);
    error_ = new QLabel(this);
    error_->setObjectName("fieldError");
    error_->setStyleSheet(textColourStyle(kErrorTextColour));
    error_->hide();
    layout->addWidget(error_);
    showVisibility(false);
    setRole(label, newPassword);
}

void PasswordField::showVisibility(bool visible) {
    edit_->setEchoMode(visible ? QLineEdit::Normal : QLineEdit::Password);
    toggle_->setToolTip(visible ? "Masquer" : "Afficher");
}

QString PasswordField::text() const { return edit_->text(); }
void PasswordField::clear() { edit_->clear(); }

void PasswordField::setRole(const QString& label, bool newPassword) {
    label_->setText(label);
    newPassword_ = newPassword;
    edit_->setProperty("autofillHint", newPassword ? "newPassword" : "password");
}

// isHidden() rather than isVisible(): the latter is also false while a parent is not shown, and
// the error would then read as empty.
QString PasswordField::errorText() const { return error_->isHidden() ? QString() : error_->text(); }

bool PasswordField::validate() {
    // Without a compared field this is nullopt, with an empty one it is an empty string, so the
    // rule can tell the two cases apart.
    const std::optional<QString> compared =
        comparedWith_ ? std::optional(comparedWith_->text()) : std::nullopt;
    const std::optional<QString> error = validateNewPassword(text(), newPassword_, compared);
    error_->setText(error.value_or(QString()));
    error_->setVisible(error.has_value());
    return !error;
}

}  // namespace kavro
