#pragma once

#include <QString>

namespace kavro {

// What the sign-in form is for.
enum class AuthIntent { otp, password, createPassword, resetPassword };
// Where the form stands.
enum class AuthStep { credentials, code, newPassword };
// Advice after a wrong password.
enum class PasswordGuidance { create, reset, verify };

struct AccountIdentity {
    QString userId;
    QString email;

    friend bool operator==(const AccountIdentity&, const AccountIdentity&) = default;
};

// Trimmed and in lower case: how addresses are compared.
inline QString normalisedAddress(const QString& email) { return email.trimmed().toLower(); }

}  // namespace kavro
