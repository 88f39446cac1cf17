#include "installer/installer_entry.h"

#include <QApplication>
#include <QCoreApplication>
#include <QStringList>

#include "installer/install_session.h"
#include "installer/installer_art.h"
#include "installer/installer_locations.h"
#include "installer/installer_switches.h"
#include "installer/installer_window.h"

namespace {

constexpr int kExitFailure = 2;

QStringList argumentsAfterProgram(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

int runSilently(int argc, char** argv, const QString& localData, QByteArrayView carriedSetup,
                const QString& sessionId, const QStringList& tail) {
    QCoreApplication application(argc, argv);
    InstallSession session(localData, carriedSetup, sessionId);
    return session.runSilentInstall(tail);
}

int runWindow(int argc, char** argv, const QString& localData, QByteArrayView carriedSetup,
              const std::optional<QString>& preview) {
    QApplication application(argc, argv);
    const InstallerArt art = InstallerArt::load();
    InstallSession session(localData, carriedSetup);
    InstallerWindow window(session, art);
    if (preview) return window.renderPreview(*preview) ? 0 : kExitFailure;
    window.show();
    application.exec();
    return 0;
}

}  // namespace

int installerMain(int argc, char** argv, QByteArrayView carriedSetup) {
    const QStringList arguments = argumentsAfterProgram(argc, argv);
    const QString localData = installer_locations::localDataFolder();
    if (localData.isEmpty()) return kExitFailure;

    const SessionSwitches session = parseInstallerSwitches(arguments);
    if (session.result == SessionSwitches::Invalid) return kExitFailure;
    if (session.result == SessionSwitches::SilentSession) {
        return runSilently(argc, argv, localData, carriedSetup, session.sessionId, {});
    }
    const std::optional<QString> preview = previewPath(arguments);
    if (asksForSilentRun(arguments)) return runSilently(argc, argv, localData, carriedSetup, {}, arguments);
    return runWindow(argc, argv, localData, carriedSetup, preview);
}
