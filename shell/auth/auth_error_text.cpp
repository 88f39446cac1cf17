/*
 * Turns an authentication error into one French line by testing its code, message and status in a
 * fixed order, where the first match decides.
 */
#include "shell/auth/auth_error_text.h"

namespace kavro {

bool isRateLimited(const AuthError& error) {
    return error.status() == 429 || error.code().contains("rate_limit");
}

QString authErrorText(const AuthError& error) {
    if (error.code() == "email_not_eligible") {
        return error.message();
    }
    // Tested before the rate limit, so a 429 whose message mentions a token reads as a bad code.
    if (error.code() == "otp_expired" || error.message().toLower().contains("token")) {
        return "Code invalide ou expiré. Vérifiez le code ou demandez-en un nouveau.";
    }
    if (isRateLimited(error)) {
        return "Trop de demandes. Patientez avant de demander un nouveau code.";
    }
    if (error.code() == "weak_password") {
        return "Choisissez un mot de passe plus fort.";
    }
    return "Connexion refusée. Vérifiez les informations et réessayez.";
}

}  // namespace kavro
