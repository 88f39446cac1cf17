/*
 * Runs one installation from a session folder of its own. prepareInstallSession writes a progress
 * file and the carried engine into a new folder, and startInstallerProcess launches that engine
 * with silent arguments. After that, either the owner calls pollInstallProgress until the process
 * has ended and learns the outcome through the changed signal, or runSilentInstall blocks and
 * returns an exit code. The engine file is removed once its process has ended, while the progress
 * and log files stay in the folder.
 */
#include "installer/install_session.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <algorithm>
#include <cerrno>
#include <utility>

#include "installer/installer_locations.h"
#include "installer/installer_switches.h"
#include "installer/progress_file.h"
#include "installer/setup/install_layout.h"

namespace {

const QString kProgressFileName = QStringLiteral("progress.txt");
const QString kEngineFileName = QStringLiteral("engine");
const QString kLogFileName = QStringLiteral("installation.log");
const QString kPreparationFailed =
    QStringLiteral("Impossible de préparer l’installation. Vérifiez l’espace disponible et réessayez.");

// NotCreated means that no file was made by the call; Incomplete means that one exists but may
// hold only part of the bytes.
enum class NewFile { Written, NotCreated, Incomplete };

// A session file that must be new: created exclusively, never through a link.
NewFile writeNewFile(const QString& path, QByteArrayView bytes, mode_t mode) {
    // O_EXCL makes the call fail when anything already has this name, even a dangling link.
    // O_CLOEXEC keeps the descriptor out of programs started meanwhile.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) return NewFile::NotCreated;
    qsizetype written = 0;
    // One write may take fewer bytes than asked: if the first of 10 takes 4, the next starts at
    // offset 4 with 6 left. An interrupted write is repeated; any other error ends the loop short.
    while (written < bytes.size()) {
        const ssize_t step = ::write(fd, bytes.data() + written, size_t(bytes.size() - written));
        if (step < 0 && errno == EINTR) continue;
        if (step <= 0) break;
        written += step;
    }
    // close comes first in the condition so that it runs even after a short write. Its result
    // counts because some file systems report a write error only then.
    return ::close(fd) == 0 && written == bytes.size() ? NewFile::Written : NewFile::Incomplete;
}

// lstat looks at the name itself, so a link to a folder is not a real folder here.
bool isRealFolder(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

// After a crash the process has no meaningful exit code, so 2 stands in as a failure.
int exitCodeOf(const QProcess& process) {
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : 2;
}

// Returns nullopt so that a caller can log and leave in one statement. The tag goes to the log
// only; the user sees kPreparationFailed.
std::nullopt_t preparationFailure(const char* tag) {
    qWarning("kavro_installer: session preparation failed: %s", tag);
    return std::nullopt;
}

}  // namespace

// carriedSetup is a view, so its bytes must stay alive until the engine has been written. An empty
// sessionId asks for a new one at preparation.
InstallSession::InstallSession(QString localData, QByteArrayView carriedSetup, QString sessionId,
                               QObject* parent)
    : QObject(parent),
      localData_(std::move(localData)),
      carriedSetup_(carriedSetup),
      sessionId_(std::move(sessionId)),
      installFolder_(installer_locations::defaultInstallFolder(localData_)) {}

InstallSession::~InstallSession() = default;

void InstallSession::setInstallFolder(const QString& folder) {
    installFolder_ = folder;
    emit changed();
}

// Meaningful only after prepareInstallSession has set sessionFolder_.
QString InstallSession::sessionFile(const QString& name) const {
    return sessionFolder_ + QLatin1Char('/') + name;
}

// The request is the mere presence of a file in the session folder, so another process can make
// it; the content is not read.
bool InstallSession::cancelRequested() const {
    return QFileInfo::exists(sessionFile(install_layout::kCancelRequestName));
}

void InstallSession::removeEngine() const { QFile::remove(sessionFile(kEngineFileName)); }

std::optional<QString> InstallSession::prepareInstallSession() {
    if (localData_.isEmpty()) return preparationFailure("local directory unavailable");
    const QString root = installer_locations::sessionRoot(localData_);
    if (!QDir().mkpath(root)) return preparationFailure("local directory unavailable");
    // mkpath is content with an existing link to a folder, so the root is checked again here.
    if (!isRealFolder(root)) return preparationFailure("linked session root");

    const QString id = sessionId_.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : sessionId_;
    // Checked before the id becomes part of a path, whether it was given or just generated.
    if (!isSessionId(id)) return preparationFailure("session");
    sessionFolder_ = root + QLatin1Char('/') + id;
    // mkdir fails on an existing folder, so two sessions never share one. A given id therefore
    // works once, while an empty one gets a fresh UUID at each attempt.
    if (::mkdir(QFile::encodeName(sessionFolder_).constData(), 0700) != 0) {
        return preparationFailure(errno == EEXIST ? "session exists" : "session");
    }
    // Written before the engine starts, so there is already a progress value to read on the first
    // poll.
    if (writeNewFile(sessionFile(kProgressFileName), "0", 0600) != NewFile::Written)
        return preparationFailure("progress");

    if (carriedSetup_.isEmpty()) return preparationFailure("engine missing");
    const QString engine = sessionFile(kEngineFileName);
    // Mode 0700 lets the owner execute the file, unlike the progress file's 0600.
    switch (writeNewFile(engine, carriedSetup_, 0700)) {
        case NewFile::Written:
            return engine;
        case NewFile::NotCreated:
            return preparationFailure("engine write");
        case NewFile::Incomplete:
            return preparationFailure("engine incomplete");
    }
    return preparationFailure("engine write");
}

// Each path is joined to its switch as one argument. QProcess passes the list without a shell, so
// a folder name with spaces needs no quotes. The caller's tail comes last.
QStringList InstallSession::setupArguments(const QStringList& tail) const {
    QStringList arguments = {
        QStringLiteral("/VERYSILENT"),
        QStringLiteral("/SUPPRESSMSGBOXES"),
        QStringLiteral("/NORESTART"),
        QStringLiteral("/SP-"),
        QStringLiteral("/NOCLOSEAPPLICATIONS"),
        QStringLiteral("/NORESTARTAPPLICATIONS"),
        QStringLiteral("/DIR=") + installFolder_,
        QStringLiteral("/KVSTATUS=") + sessionFile(kProgressFileName),
        QStringLiteral("/LOG=") + sessionFile(kLogFileName),
    };
    return arguments + tail;
}

void InstallSession::fail(const QString& errorText) {
    state_ = InstallerState::Failed;
    errorText_ = errorText;
    emit changed();
}

bool InstallSession::startInstallerProcess(const QStringList& tail) {
    const std::optional<QString> engine = prepareInstallSession();
    if (!engine) {
        fail(kPreparationFailed);
        return false;
    }
    // A cancel found before the launch is not a failure: the engine file is removed, and state_
    // and errorText_ stay as they were.
    if (cancelRequested()) {
        removeEngine();
        return false;
    }
    auto process = std::make_unique<QProcess>();
    process->setProgram(*engine);
    process->setArguments(setupArguments(tail));
    process->setWorkingDirectory(sessionFolder_);
    // The engine reports through its progress file, log and exit code, so its standard streams are
    // not needed.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start();
    if (!process->waitForStarted()) {
        qWarning("kavro_installer: engine launch failed");
        removeEngine();
        fail(kPreparationFailed);
        return false;
    }
    // process_ is set only after a successful start; pollInstallProgress takes a null process_ to
    // mean that there is nothing to watch.
    process_ = std::move(process);
    state_ = InstallerState::Installing;
    progress_ = 0;
    errorText_.clear();
    emit changed();
    return true;
}

void InstallSession::pollInstallProgress() {
    if (!process_) return;
    const int before = progress_;
    if (const std::optional<int> read = readProgressFile(sessionFile(kProgressFileName))) {
        // Progress never moves back during a run: with 40 shown and 35 read, it stays at 40. An
        // unreadable file leaves the last value in place.
        progress_ = std::max(progress_, *read);
    }
    if (process_->state() != QProcess::NotRunning) {
        if (progress_ != before) emit changed();
        return;
    }
    // The exit code has to be read before the reset destroys the process object.
    const int code = exitCodeOf(*process_);
    process_.reset();
    removeEngine();
    if (code == 0) {
        state_ = InstallerState::Done;
        progress_ = 100;
        emit changed();
        return;
    }
    fail(QStringLiteral("Installation interrompue (code ") + QString::number(uint(code)) +
         QStringLiteral("). Vos projets sont conservés. Réessayez sans fermer vos projets. Journal : ") +
         sessionFolder_);
}

int InstallSession::runSilentInstall(const QStringList& tail) {
    // A failed preparation and a cancel before the launch both give 2.
    if (!startInstallerProcess(tail)) return 2;
    // A timeout of -1 means no limit, so this blocks the calling thread until the engine ends.
    process_->waitForFinished(-1);
    const int code = exitCodeOf(*process_);
    process_.reset();
    removeEngine();
    // A cancel changes only a successful result: code 0 becomes 5, while a failure such as 1 is
    // returned as it is.
    return code == 0 && cancelRequested() ? 5 : code;
}

void InstallSession::launchInstalledApp() const {
    // Started detached, so the program keeps running after the installer exits.
    QProcess::startDetached(install_layout::installedProgram(installFolder_), {},
                            install_layout::versionFolder(installFolder_));
}
