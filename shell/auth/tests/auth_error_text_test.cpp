/*
 * Checks the text shown for an authentication error, one table row per combination of status, code
 * and message. Some rows satisfy two rules at once, so the table also fixes the order in which the
 * rules apply.
 */
#include "shell/auth/auth_error_text.h"

#include <gtest/gtest.h>

namespace kavro {
namespace {

TEST(AuthErrorText, FirstMatchingRuleWins) {
    const struct {
        int status;
        const char* code;
        const char* message;
        const char* expected;
    } cases[] = {
        {0, "email_not_eligible", "Utilisez votre e-mail.", "Utilisez votre e-mail."},
        {403, "otp_expired", "", "Code invalide ou expiré. Vérifiez le code ou demandez-en un nouveau."},
        {400, "other", "Token has expired",
         "Code invalide ou expiré. Vérifiez le code ou demandez-en un nouveau."},
        {429, "anything", "", "Trop de demandes. Patientez avant de demander un nouveau code."},
        {400, "over_email_send_rate_limit", "",
         "Trop de demandes. Patientez avant de demander un nouveau code."},
        // "token" in the message comes before the rate limit.
        {429, "x", "token", "Code invalide ou expiré. Vérifiez le code ou demandez-en un nouveau."},
        {422, "weak_password", "", "Choisissez un mot de passe plus fort."},
        {400, "invalid_credentials", "Invalid login credentials",
         "Connexion refusée. Vérifiez les informations et réessayez."},
    };
    // The code is printed on failure to identify the row. Expected texts go through fromUtf8
    // because they hold accented letters; for instance 429 with the message "token" must give the
    // invalid-code text, not the rate-limit one.
    for (const auto& c : cases) {
        EXPECT_EQ(authErrorText(AuthError(c.status, c.code, QString::fromUtf8(c.message))),
                  QString::fromUtf8(c.expected))
            << c.code;
    }
}

}  // namespace
}  // namespace kavro
