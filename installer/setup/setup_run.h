#pragma once

#include <QByteArrayView>
#include <QString>
#include <optional>

#include "installer/setup/setup_switches.h"

// Exit codes of the setup program, as the installer reads them.
enum SetupExitCode : int {
    kSetupSucceeded = 0,
    kSetupRefused = 1,    // command line refused or payload unreadable: nothing was touched
    kSetupFailed = 4,     // a file could not be written: the installed version is left as it was
    kSetupCancelled = 5,  // "cancel.request" appeared: the installed version is left as it was
};

struct SetupEnvironment {
    QString cancelFolder;  // where "cancel.request" is looked for
    int stepDelayMs = 0;   // pause after the start and after each file, for tests that watch a run
    std::optional<int> forcedExitCode;  // end right after the command line was read, for tests
};

// Installs the payload under options.installFolder + "/versions/0.9.1": the files are written into
// a fresh folder beside it and moved into place only when all are there, so a cancelled or failed
// run leaves any earlier installation whole. Progress 0…100 goes to the progress file through a
// temporary file and a rename; the log file is appended to.
int runSetup(const SetupOptions& options, QByteArrayView payload, const SetupEnvironment& environment);
