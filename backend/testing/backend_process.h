#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

namespace kavro::testing {

inline constexpr char kDemoEmail[] = "demo@kavro.local";
inline constexpr char kDemoPassword[] = "demo-password-1";
inline constexpr char kDemoWorkspace[] = "demo";
inline constexpr char kTestPublicKey[] = "test-public-key";

// How the demo account gets its password: kDemoPassword, or the one the server generates.
enum class DemoPassword { fixed, generated };

// A real kavro-backend on a free loopback port, with its data in a temporary folder that goes away
// with it. The demo account's password is kDemoPassword unless it is generated.
class BackendProcess {
public:
    explicit BackendProcess(const QStringList& extraArguments = {},
                            DemoPassword demoPassword = DemoPassword::fixed);
    ~BackendProcess();

    quint16 port() const { return port_; }
    // The server's process id while it runs (0 otherwise), to read what it uses.
    qint64 processId() const { return process_ ? process_->processId() : 0; }
    QUrl baseAddress() const;
    QString dataFolder() const { return data_.path(); }
    // The last code that the backend "mailed" to the address.
    QString lastCodeFor(const QString& email) const;

    // Everything the server printed so far on its standard output.
    QByteArray printed();

    // Stops the server (requests then fail as the network would).
    void stop();
    // Freezes the server: connections are still accepted, nothing is answered, as by a hung host.
    void pause();
    void resume();

private:
    void start();
    void signal(int number);

    QTemporaryDir data_;
    QStringList arguments_;
    QByteArray printed_;
    std::unique_ptr<QProcess> process_;
    quint16 port_ = 0;
};

}  // namespace kavro::testing
