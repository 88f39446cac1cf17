/*
 * Runs one installation from parsed options to exit code. The payload is unpacked in memory, its
 * files are written to a staging folder next to the version folder, and renames then swap that
 * folder in. Until the swap, a return from the install step lets the staging folder's owner delete
 * it, which is how cancelled and failed runs clean up. Log and progress output are best effort:
 * failing to write them does not change the exit code.
 */
#include "installer/setup/setup_run.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>
#include <filesystem>
#include <system_error>

#include "installer/setup/install_layout.h"
#include "installer/setup/payload_archive.h"

namespace {

namespace fs = std::filesystem;

// Keeps references to the options and environment, so both must outlive the run; runSetup uses it
// as a temporary within one call.
class SetupRun {
public:
    SetupRun(const SetupOptions& options, const SetupEnvironment& environment)
        : options_(options), environment_(environment) {}

    int run(QByteArrayView payload) {
        // Options parsed alongside a refused switch are still filled in, so the reason reaches the
        // log file if one was named.
        if (!options_.refusal.isEmpty()) return fail(kSetupRefused, options_.refusal);
        log(QStringLiteral("Installation de Kavro %1 dans %2")
                .arg(install_layout::kInstalledVersion, options_.installFolder));
        pause();
        // Comes before the payload is read, so a forced code is returned even when the payload is
        // damaged.
        if (environment_.forcedExitCode) {
            log(QStringLiteral("Code de sortie imposé : %1").arg(*environment_.forcedExitCode));
            return *environment_.forcedExitCode;
        }
        const std::optional<QList<PayloadEntry>> entries = payload_archive::read(payload);
        if (!entries) return fail(kSetupRefused, QStringLiteral("Fichiers du programme illisibles."));
        return install(*entries);
    }

private:
    int install(const QList<PayloadEntry>& entries) {
        // The parent of the version folder, "<install folder>/versions". Staging there keeps
        // source and target of the later rename under one parent folder.
        const QString versions = QFileInfo(install_layout::versionFolder(options_.installFolder)).path();
        if (!QDir().mkpath(versions))
            return fail(kSetupFailed, QStringLiteral("Dossier impossible à créer : ") + versions);
        // QTemporaryDir fills in the XXXXXX part and deletes the folder with its contents when it
        // goes out of scope.
        QTemporaryDir staging(versions + QStringLiteral("/.") + install_layout::kInstalledVersion +
                              QStringLiteral("-XXXXXX"));
        if (!staging.isValid())
            return fail(kSetupFailed, QStringLiteral("Dossier impossible à créer : ") + versions);

        const qint64 total = totalBytes(entries);
        qint64 written = 0;
        for (const PayloadEntry& entry : entries) {
            // Looked for before each file and once more before the move; a request that appears
            // after that no longer stops the run.
            if (cancelRequested()) return cancelled();
            if (!writeEntry(staging.path(), entry))
                return fail(kSetupFailed, QStringLiteral("Écriture impossible : ") + entry.name);
            written += entry.bytes.size();
            log(QStringLiteral("Fichier installé : %1 (%2 octets)").arg(entry.name).arg(entry.bytes.size()));
            // Copying spans 5 to 95, and 100 is kept for after the move. With files of 10 and 15
            // bytes the first gives 5 + 90 * 10 / 25 = 41, the second 95. The maximum with 1
            // avoids a division by zero when all files are empty.
            writeProgress(int(5 + 90 * written / std::max<qint64>(total, 1)));
            pause();
        }
        if (cancelRequested()) return cancelled();
        if (!moveIntoPlace(staging.path()))
            return fail(kSetupFailed, QStringLiteral("Mise en place impossible dans ") + versions);
        // The staged folder is now the installed version, so its temporary owner must give up the
        // cleanup.
        staging.setAutoRemove(false);
        writeProgress(100);
        log(QStringLiteral("Installation terminée."));
        return kSetupSucceeded;
    }

    static qint64 totalBytes(const QList<PayloadEntry>& entries) {
        qint64 total = 0;
        for (const PayloadEntry& entry : entries) total += entry.bytes.size();
        return total;
    }

    static bool writeEntry(const QString& folder, const PayloadEntry& entry) {
        const QString path = folder + QLatin1Char('/') + entry.name;
        // Creates the folders in the entry's name; this fails when an earlier entry is a plain
        // file where a folder is needed.
        if (!QDir().mkpath(QFileInfo(path).path())) return false;
        QFile file(path);
        // NewOnly makes a second entry with the same name fail the run instead of overwriting the
        // first.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return false;
        // QFile buffers writes, so the flush brings out an error such as a full disk while it can
        // still fail the run.
        if (file.write(entry.bytes) != entry.bytes.size() || !file.flush()) return false;
        const QFile::Permissions readable =
            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
        const QFile::Permissions runnable = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
        return file.setPermissions(entry.executable ? readable | runnable : readable);
    }

    // The staged folder takes the version folder's place; an earlier version is set aside first and
    // removed once the new one stands, or put back when the move fails.
    static bool moveIntoPlace(const QString& stagedFolder) {
        const fs::path staged = stagedFolder.toStdString();
        const fs::path target = staged.parent_path() / install_layout::kInstalledVersion.toStdString();
        // QTemporaryDir creates its folder for the owner alone; other users need read and enter
        // rights to run the program.
        fs::permissions(staged, fs::perms(0755));
        std::error_code error;
        // symlink_status does not follow links, so even a dangling link at the target counts as
        // existing and is set aside.
        if (!fs::exists(fs::symlink_status(target))) {
            fs::rename(staged, target, error);
            return !error;
        }
        const fs::path previous =
            staged.parent_path() / ("." + QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString());
        // A rename cannot replace a folder that still holds files, so the earlier version has to
        // move away first.
        fs::rename(target, previous, error);
        if (error) return false;
        fs::rename(staged, target, error);
        if (error) {
            fs::rename(previous, target, error);
            return false;
        }
        // The new version already stands, so failing to delete the old one does not fail the
        // installation.
        fs::remove_all(previous, error);
        return true;
    }

    bool cancelRequested() const {
        return QFileInfo::exists(environment_.cancelFolder + QLatin1Char('/') +
                                 install_layout::kCancelRequestName);
    }

    int cancelled() {
        log(QStringLiteral("Installation annulée : ") + install_layout::kCancelRequestName +
            QStringLiteral(" trouvé."));
        return kSetupCancelled;
    }

    int fail(int code, const QString& reason) {
        log(QStringLiteral("Échec : ") + reason);
        return code;
    }

    void writeProgress(int percent) const {
        if (options_.progressFile.isEmpty()) return;
        QSaveFile file(options_.progressFile);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(QByteArray::number(percent));
            file.commit();
        }
    }

    void log(const QString& line) const {
        if (options_.logFile.isEmpty()) return;
        // Opened and closed for each line, so earlier lines are already in the file if the process
        // ends abruptly.
        QFile file(options_.logFile);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return;
        file.write((QDateTime::currentDateTime().toString(Qt::ISODate) + QStringLiteral("  ") + line +
                    QLatin1Char('\n'))
                       .toUtf8());
    }

    void pause() const {
        if (environment_.stepDelayMs > 0) QThread::msleep(environment_.stepDelayMs);
    }

    const SetupOptions& options_;
    const SetupEnvironment& environment_;
};

}  // namespace

int runSetup(const SetupOptions& options, QByteArrayView payload, const SetupEnvironment& environment) {
    return SetupRun(options, environment).run(payload);
}
