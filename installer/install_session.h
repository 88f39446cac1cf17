#pragma once

#include <QByteArrayView>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

enum class InstallerState { Idle = 0, Installing = 1, Done = 2, Failed = 3 };

// One installation: a private session folder under the session root holding "progress.txt",
// the carried setup program "engine" and the setup program's "installation.log"; the setup run
// started with a fixed command line and followed through its progress file and exit code.
// The window polls it every 200 ms; the silent run waits for its end.
class InstallSession : public QObject {
    Q_OBJECT

public:
    // localData: the user's local data folder (empty when unknown). carriedSetup: the setup
    // program's bytes, which must outlive the session. sessionId: the capture session's id, or
    // empty for a new id at each start.
    InstallSession(QString localData, QByteArrayView carriedSetup, QString sessionId = {},
                   QObject* parent = nullptr);
    ~InstallSession() override;

    InstallerState state() const { return state_; }
    int progress() const { return progress_; }
    const QString& errorText() const { return errorText_; }
    const QString& sessionFolder() const { return sessionFolder_; }
    const QString& installFolder() const { return installFolder_; }
    void setInstallFolder(const QString& folder);

    // Prepares a session and starts the setup program; false (and Failed, unless "cancel.request"
    // was already there) when it could not be started.
    bool startInstallerProcess(const QStringList& tail);
    // Reads the progress and, once the setup program has ended, moves to Done or Failed.
    void pollInstallProgress();
    // Runs the setup program to its end and gives the installer's exit code.
    int runSilentInstall(const QStringList& tail);
    // Starts the installed program, not waiting for it.
    void launchInstalledApp() const;

signals:
    void changed();

private:
    std::optional<QString> prepareInstallSession();
    QStringList setupArguments(const QStringList& tail) const;
    QString sessionFile(const QString& name) const;
    bool cancelRequested() const;
    void removeEngine() const;
    void fail(const QString& errorText);

    QString localData_;
    QByteArrayView carriedSetup_;
    QString sessionId_;
    InstallerState state_ = InstallerState::Idle;
    int progress_ = 0;
    QString errorText_;
    QString installFolder_;
    QString sessionFolder_;
    std::unique_ptr<QProcess> process_;
};
