/*
 * Stateless field checks; the two patterns are compiled on first use and shared by later calls.
 */
#include "shell/screens/sign_in_validation.h"

#include <QRegularExpression>

namespace kavro {

std::optional<QString> validateEmailAddress(const QString& value) {
    static const QRegularExpression address(QStringLiteral(R"(^[^\s@]+@[^\s@]+\.[^\s@]+$)"));
    if (address.match(value.trimmed()).hasMatch()) return std::nullopt;
    return QStringLiteral("Indiquez votre e-mail Molvane.");
}

std::optional<QString> validateOtpCode(const QString& value) {
    static const QRegularExpression code(QStringLiteral(R"(^\d{6}$)"));
    if (code.match(value).hasMatch()) return std::nullopt;
    return QStringLiteral("Saisissez les 6 chiffres du code.");
}

std::optional<QString> validateNewPassword(const QString& value, bool newPassword,
                                           const std::optional<QString>& comparedWith) {
    if (value.isEmpty()) return QStringLiteral("Indiquez votre mot de passe.");
    if (newPassword && value.size() < 8) return QStringLiteral("Utilisez au moins 8 caractères.");
    // Reached after the emptiness and length checks, so one message comes back: a new "abc"
    // compared with "abd" reports its length.
    if (comparedWith && *comparedWith != value)
        return QStringLiteral("Les mots de passe ne correspondent pas.");
    return std::nullopt;
}

}  // namespace kavro
