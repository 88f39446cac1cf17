/*
 * Starts the backend executable for a test, learns its port from what it prints, and ends it with
 * the object. The constructor returns only once the address is known, so a test can send requests
 * immediately. Standard output is collected here to find the address, while errors go straight to
 * the test program's own error output.
 */
#include "shell/backend/testing/backend_process.h"

#include <csignal>
#include <stdexcept>

#include <sys/prctl.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace kavro::testing {

BackendProcess::BackendProcess(const QStringList& extraArguments) : arguments_(extraArguments) {
    if (!data_.isValid()) {
        throw std::runtime_error("no temporary folder for the backend");
    }
    // If this throws, the destructor below does not run; QProcess's own destructor then kills the
    // child.
    start();
}

BackendProcess::~BackendProcess() {
    // The wait comes before the members are destroyed, so the temporary folder is removed only
    // after the server has been asked to end, then killed if 5 s were not enough.
    if (process_ && process_->state() != QProcess::NotRunning) {
        process_->terminate();
        if (!process_->waitForFinished(5000)) {
            process_->kill();
            process_->waitForFinished(5000);
        }
    }
}

void BackendProcess::start() {
    process_ = std::make_unique<QProcess>();
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A test that crashes must not leave its server running.
    process_->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    process_->start(KAVRO_BACKEND_EXECUTABLE, QStringList{"--data", data_.path(), "--port", "0", "--public-key",
                                                          kTestPublicKey, "--demo-password", kDemoPassword} +
                                                  arguments_);
    if (!process_->waitForStarted(10000)) {
        throw std::runtime_error("kavro-backend did not start");
    }
    static const QRegularExpression listening("http://127\\.0\\.0\\.1:(\\d+)");
    QByteArray output;
    while (port_ == 0 || !output.contains('\n')) {
        // The 10 s limit applies to each wait for output, not to the whole start.
        if (!process_->waitForReadyRead(10000)) {
            throw std::runtime_error("kavro-backend printed no address");
        }
        output += process_->readAllStandardOutput();
        const auto match = listening.match(QString::fromUtf8(output));
        if (match.hasMatch()) {
            port_ = static_cast<quint16>(match.captured(1).toUInt());
        }
    }
}

void BackendProcess::stop() {
    process_->terminate();
    process_->waitForFinished(5000);
}

QUrl BackendProcess::baseAddress() const { return QUrl(QString("http://127.0.0.1:%1").arg(port_)); }

BackendClientConfig BackendProcess::clientConfig() const {
    BackendClientConfig config;
    config.baseAddress = baseAddress();
    config.publicKey = kTestPublicKey;
    config.transferTimeoutMs = 10000;
    return config;
}

// Gives the first six digits in a row from the address's outbox file, or empty text when there is
// no file or no such digits.
QString BackendProcess::lastCodeFor(const QString& email) const {
    QFile mail(QDir(data_.path()).filePath("outbox/" + email + ".txt"));
    if (!mail.open(QIODevice::ReadOnly)) {
        return {};
    }
    static const QRegularExpression code("(\\d{6})");
    return code.match(QString::fromUtf8(mail.readAll())).captured(1);
}

}  // namespace kavro::testing
