#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

#include "installer/setup/tests/test_files.h"

namespace installer_test {

using test_files::readAll;
using test_files::writeFile;

// Runs the event loop until the condition holds; false when it still does not after the limit.
bool waitUntil(const std::function<bool()>& condition, int limitMs = 60000);

// A QApplication for the widgets and the child processes' notifications, made once.
void ensureApplication();

// The real setup program's bytes.
QByteArray realSetupProgram();

// A stand-in setup program for following a run step by step: it writes its arguments to
// "args.txt" and its working folder to "cwd.txt", waits for a "release" file in its working
// folder, then exits with the code written in "exit-code" (0 without it).
QByteArray steppedSetupProgram();

}  // namespace installer_test
