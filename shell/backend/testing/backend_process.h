#pragma once

#include <memory>

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include "shell/backend/backend_client_config.h"

namespace kavro::testing {

inline constexpr char kDemoEmail[] = "demo@kavro.local";
inline constexpr char kDemoPassword[] = "demo-password-1";
inline constexpr char kDemoWorkspace[] = "demo";
inline constexpr char kTestPublicKey[] = "test-public-key";

// A real kavro-backend on a free loopback port, with its data in a temporary folder that goes away
// with it. The demo account's password is kDemoPassword.
class BackendProcess {
public:
    explicit BackendProcess(const QStringList& extraArguments = {});
    ~BackendProcess();

    quint16 port() const { return port_; }
    QUrl baseAddress() const;
    BackendClientConfig clientConfig() const;
    QString dataFolder() const { return data_.path(); }
    // The last code that the backend "mailed" to the address.
    QString lastCodeFor(const QString& email) const;

    // Stops the server (requests then fail as the network would).
    void stop();

private:
    void start();

    QTemporaryDir data_;
    QStringList arguments_;
    std::unique_ptr<QProcess> process_;
    quint16 port_ = 0;
};

}  // namespace kavro::testing
