/*
 * Takes the host from its command line to its exit code. runnerMain passes the single-instance
 * gate before any Qt application object exists, and only the first instance goes on to runWindow,
 * which creates the application, window and application library and runs the event loop. The
 * bridge is declared outside runWindow, so the lock is held until all of these are gone.
 */
#include "host/runner_main.h"

#include <QApplication>
#include <QSessionManager>
#include <cstdio>

#include "host/app_library.h"
#include "host/host_window.h"
#include "host/import_bridge.h"
#include "host/program_icon.h"
#include "platform/instance/instance_names.h"

namespace kavro {
namespace {

QByteArrayList argumentsAfterProgramName(int argc, char** argv) {
    QByteArrayList arguments;
    for (int i = 1; i < argc; ++i) arguments.append(QByteArray(argv[i]));
    return arguments;
}

void describeApplication() {
    QCoreApplication::setOrganizationName("Molvane");
    QCoreApplication::setApplicationName("Kavro");
    QCoreApplication::setApplicationVersion(kProgramVersion);
    QGuiApplication::setApplicationDisplayName("Kavro");
    QGuiApplication::setDesktopFileName("Molvane.Kavro");
    // Every window of the program (the main one and its dialogs) shows it.
    QApplication::setWindowIcon(programIcon());
}

int runWindow(char* programName, ImportBridge& bridge, const QByteArrayList& arguments) {
    // Only the program name goes to Qt: every argument belongs to the application.
    int qtArgc = 1;
    // QApplication keeps references to both variables, so they are declared before it and outlive
    // it.
    char* qtArgv[] = {programName, nullptr};
    QApplication application(qtArgc, qtArgv);
    describeApplication();
    // Listening starts before the window and library exist; the bridge can queue without a
    // channel.
    if (!bridge.startReceiving()) return kExitGateFailed;

    ChannelLink link;
    HostWindow window(link, bridge);
    window.attachChannels();
    QObject::connect(
        &application, &QGuiApplication::commitDataRequest, &window,
        [&window](QSessionManager& manager) {
            // The manager can be used only during the signal, hence the direct connection. A
            // refusal cancels the logout only if the session allows interaction.
            if (!window.answerEndSession() && manager.allowsInteraction()) manager.cancel();
        },
        Qt::DirectConnection);

    AppLibrary app;
    if (!app.start(window, arguments)) {
        std::fprintf(stderr, "kavro: %s\n", qPrintable(app.errorString()));
        return kExitWindowFailed;
    }
    const int code = application.exec();
    bridge.stopReceiving();
    return code;
}

}  // namespace

int runnerMain(int argc, char** argv) {
    const QByteArrayList arguments = argumentsAfterProgramName(argc, argv);
    ImportBridge bridge(ImportBridge::userLocation());
    switch (bridge.acquireSingleInstance(arguments)) {
        case ImportBridge::HandedOver:
            return kExitNormal;
        case ImportBridge::GateFailed:
            return kExitGateFailed;
        case ImportBridge::FirstInstance:
            break;
    }
    return runWindow(argv[0], bridge, arguments);
}

}  // namespace kavro
