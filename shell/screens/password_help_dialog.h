#pragma once

#include <functional>
#include <optional>

#include "shell/auth/auth_types.h"

class QDialog;
class QWidget;

namespace kavro {

// After a refused password: explains the guidance and offers "Annuler" (no choice),
// "Connexion OTP" (otp) and "Continuer" (createPassword for create, else resetPassword).
QDialog* showPasswordHelpDialog(QWidget* parent, PasswordGuidance guidance,
                                std::function<void(std::optional<AuthIntent>)> choice);

}  // namespace kavro
