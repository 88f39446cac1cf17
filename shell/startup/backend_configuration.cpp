#include "shell/startup/backend_configuration.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QUrl>

namespace kavro {
namespace {

bool isLoopbackHost(const QString& host) {
    if (host.compare("localhost", Qt::CaseInsensitive) == 0) return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

bool isUsableBaseAddress(const QString& text) {
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() || url.hasQuery() ||
        url.hasFragment())
        return false;
    return url.scheme() == "https" || (url.scheme() == "http" && isLoopbackHost(url.host()));
}

bool isHeaderSafeKey(const QString& key) {
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern("[A-Za-z0-9_-]+(\\.[A-Za-z0-9_-]+)*"));
    return pattern.match(key).hasMatch();
}

}  // namespace

bool isBackendConfigured(const BackendSettings& settings) {
    return isUsableBaseAddress(settings.baseAddress) && isHeaderSafeKey(settings.publicKey);
}

}  // namespace kavro
