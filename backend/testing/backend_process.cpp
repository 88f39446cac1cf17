/*
 * Runs the real backend as a child process for tests, with its data in a temporary folder. The
 * constructor returns only once the server has printed its address, from which the port is read,
 * so baseAddress() is usable at once. Everything printed is gathered in printed_. Failure to start
 * throws, and the destructor ends the process.
 */
#include "backend/testing/backend_process.h"

#include <signal.h>
#include <sys/prctl.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <csignal>
#include <stdexcept>

namespace kavro::testing {

BackendProcess::BackendProcess(const QStringList& extraArguments, DemoPassword demoPassword)
    : arguments_(extraArguments) {
    if (!data_.isValid()) {
        throw std::runtime_error("no temporary folder for the backend");
    }
    if (demoPassword == DemoPassword::fixed) {
        arguments_ += QStringList{"--demo-password", kDemoPassword};
    }
    start();
}

BackendProcess::~BackendProcess() {
    if (process_ && process_->state() != QProcess::NotRunning) {
        // A paused process would not act on SIGTERM until continued, and the wait below would run
        // out.
        resume();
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
    // Port 0 lets the system choose a free port, so several tests can run side by side; the chosen
    // one is known only from the output.
    process_->start(
        KAVRO_BACKEND_EXECUTABLE,
        QStringList{"--data", data_.path(), "--port", "0", "--public-key", kTestPublicKey} + arguments_);
    if (!process_->waitForStarted(10000)) {
        throw std::runtime_error("kavro-backend did not start");
    }
    static const QRegularExpression listening("http://127\\.0\\.0\\.1:(\\d+)");
    // Output may arrive in pieces: a first piece ending in :54 would match as port 54 when the
    // port is 54321. Waiting for the line's end and matching the whole text again each time
    // corrects that.
    while (port_ == 0 || !printed_.contains('\n')) {
        if (!process_->waitForReadyRead(10000)) {
            throw std::runtime_error("kavro-backend printed no address");
        }
        printed_ += process_->readAllStandardOutput();
        const auto match = listening.match(QString::fromUtf8(printed_));
        if (match.hasMatch()) {
            port_ = static_cast<quint16>(match.captured(1).toUInt());
        }
    }
}

QByteArray BackendProcess::printed() {
    printed_ += process_->readAllStandardOutput();
    return printed_;
}

void BackendProcess::stop() {
    process_->terminate();
    process_->waitForFinished(5000);
}

// SIGSTOP freezes the process without ending it, so its connections stay open but go unanswered
// until resume().
void BackendProcess::pause() { signal(SIGSTOP); }

void BackendProcess::resume() { signal(SIGCONT); }

void BackendProcess::signal(int number) {
    // Never pid 0: that would signal the whole process group, the test included.
    const qint64 pid = process_->processId();
    if (process_->state() == QProcess::Running && pid > 0) {
        ::kill(static_cast<pid_t>(pid), number);
    }
}

QUrl BackendProcess::baseAddress() const { return QUrl(QString("http://127.0.0.1:%1").arg(port_)); }

QString BackendProcess::lastCodeFor(const QString& email) const {
    // Reads the mail that the backend left in its data folder. No mail, or none with six digits in
    // a row, gives an empty string.
    QFile mail(QDir(data_.path()).filePath("outbox/" + email + ".txt"));
    if (!mail.open(QIODevice::ReadOnly)) {
        return {};
    }
    static const QRegularExpression code("(\\d{6})");
    return code.match(QString::fromUtf8(mail.readAll())).captured(1);
}

}  // namespace kavro::testing
