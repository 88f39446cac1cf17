#pragma once

#include <QString>
#include <functional>

#include "backend/connection_gate.h"

namespace kavro::backend {

// The largest body of the backend's own routes.
inline constexpr qint64 kMaxApiBodyBytes = 6 * 1024 * 1024;

// The backend's rules for a request's head: a body is received only from a caller holding what its
// route needs (the public key, or for the voice service a signed-in session) and only up to that
// route's size limit. Bodyless requests go on; their routes check them.
RequestAdmission backendAdmission(QString publicKey, std::function<bool(const QString& token)> isSignedIn);

}  // namespace kavro::backend
