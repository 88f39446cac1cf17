#pragma once

#include <QString>

#include "shell/backend/backend_error.h"

namespace kavro {

// The French line shown under the sign-in fields for an authentication error.
QString authErrorText(const AuthError& error);

// True for the answers that mean "too many requests" (status 429 or a rate-limit code).
bool isRateLimited(const AuthError& error);

}  // namespace kavro
