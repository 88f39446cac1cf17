// The setup program that the installer carries: installs the Kavro program files it carries under
// the folder given by /DIR=. It shows nothing; it reports through its progress file, its log file
// and its exit code.
#include <QByteArrayView>
#include <QCoreApplication>
#include <optional>

#include "installer/setup/setup_run.h"

QByteArrayView carriedPayload();

namespace {

std::optional<int> integerVariable(const char* name) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const SetupOptions options = parseSetupSwitches(QCoreApplication::arguments().mid(1));
    SetupEnvironment environment;
    environment.cancelFolder = QCoreApplication::applicationDirPath();
    environment.stepDelayMs = integerVariable("KAVRO_SETUP_STEP_DELAY_MS").value_or(0);
    environment.forcedExitCode = integerVariable("KAVRO_SETUP_EXIT_CODE");
    return runSetup(options, carriedPayload(), environment);
}
