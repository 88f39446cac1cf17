#pragma once

#include <QString>
#include <optional>

namespace kavro {

// The checks of the sign-in form's fields: none when the value is accepted, else the message.
std::optional<QString> validateEmailAddress(const QString& value);
std::optional<QString> validateOtpCode(const QString& value);
// A sign-in password only has to be there; a new one needs 8 characters and, with a comparison
// field, the same text.
std::optional<QString> validateNewPassword(const QString& value, bool newPassword,
                                           const std::optional<QString>& comparedWith = std::nullopt);

}  // namespace kavro
