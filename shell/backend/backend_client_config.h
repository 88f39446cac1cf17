#pragma once

#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

namespace kavro {

// How the application reaches its backend. The base address and the public key are settings: the
// build's defaults, replaced by the environment variables KAVRO_BACKEND_URL and KAVRO_BACKEND_KEY.
struct BackendClientConfig {
    QUrl baseAddress;
    QString publicKey;
    QString schema = "public";
    bool autoRefreshToken = true;
    bool sessionFromDeepLinks = false;
    // No backend request may hang: a transfer that moves no byte for this long fails.
    int transferTimeoutMs = 30000;

    QUrl restAddress() const;
    QUrl authAddress() const;
    QUrl storageAddress() const;
    QUrl functionsAddress() const;
    // The realtime address with ws or wss in place of http or https.
    QUrl realtimeAddress() const;
    // The address of a path under the base address ("/rest/v1/rpc/x").
    QUrl addressOf(const QString& path) const;
};

// True for https addresses, and for http ones whose host is a loopback address.
bool isAllowedBackendAddress(const QUrl& address);

// The configuration from the settings, or none when the address or the key is missing or the address
// is not allowed (the application then shows that the configuration is missing).
std::optional<BackendClientConfig> backendConfigFromSettings(
    const std::function<QString(const char* name)>& environment);
std::optional<BackendClientConfig> backendConfigFromSettings();

}  // namespace kavro
