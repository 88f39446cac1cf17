#pragma once

#include <QString>

namespace kavro {

// The two backend settings the application needs before it can reach the backend.
struct BackendSettings {
    QString baseAddress;
    QString publicKey;
};

// True when both settings are present and usable: an https address (http only to a loopback
// host), with a host and nothing but a path after it, and a key that can travel in a request
// header: non-empty base64url parts joined by dots (the hosted backend's signed token has three,
// the local backend's build key one).
bool isBackendConfigured(const BackendSettings& settings);

}  // namespace kavro
