/*
 * Builds the service addresses from one base address and decides whether the settings give a
 * usable configuration. Each service address goes through addressOf, and settings are accepted
 * only with a key and a base address that isAllowedBackendAddress approves.
 */
#include "shell/backend/backend_client_config.h"

#include <QHostAddress>

#include "platform/protocol/auth_wire.h"

namespace kavro {

QUrl BackendClientConfig::addressOf(const QString& path) const {
    QUrl address = baseAddress;
    QString basePath = address.path();
    // The paths bring their own leading slash, so trailing ones are dropped: "/base/" and
    // "/rest/v1/rpc/x" give "/base/rest/v1/rpc/x", not a double slash.
    while (basePath.endsWith('/')) {
        basePath.chop(1);
    }
    address.setPath(basePath + path);
    return address;
}

QUrl BackendClientConfig::restAddress() const { return addressOf(wire::kRestPrefix); }
QUrl BackendClientConfig::authAddress() const { return addressOf(wire::kAuthPrefix); }
QUrl BackendClientConfig::storageAddress() const { return addressOf(wire::kStoragePrefix); }
QUrl BackendClientConfig::functionsAddress() const { return addressOf(wire::kFunctionsPrefix); }

QUrl BackendClientConfig::realtimeAddress() const {
    QUrl address = addressOf(wire::kRealtimePrefix);
    address.setScheme(address.scheme() == "https" ? "wss" : "ws");
    return address;
}

bool isAllowedBackendAddress(const QUrl& address) {
    if (!address.isValid() || address.host().isEmpty() || !address.userInfo().isEmpty()) {
        return false;
    }
    if (address.scheme() == "https") {
        return true;
    }
    if (address.scheme() != "http") {
        return false;
    }
    const QString host = address.host();
    return host == "localhost" || QHostAddress(host).isLoopback();
}

std::optional<BackendClientConfig> backendConfigFromSettings(
    const std::function<QString(const char* name)>& environment) {
    const QString url = environment("KAVRO_BACKEND_URL");
    const QString key = environment("KAVRO_BACKEND_KEY");
    BackendClientConfig config;
    // Each setting falls back on its own, and an empty variable counts as unset. A variable
    // holding a refused address does not fall back to the default; the result is then none.
    config.baseAddress = QUrl(url.isEmpty() ? QString(KAVRO_DEFAULT_BACKEND_URL) : url);
    config.publicKey = key.isEmpty() ? QString(KAVRO_DEFAULT_PUBLIC_KEY) : key;
    if (config.publicKey.isEmpty() || !isAllowedBackendAddress(config.baseAddress)) {
        return std::nullopt;
    }
    return config;
}

std::optional<BackendClientConfig> backendConfigFromSettings() {
    return backendConfigFromSettings([](const char* name) { return qEnvironmentVariable(name); });
}

}  // namespace kavro
