#pragma once

#include <QApplication>
#include <QByteArray>
#include <QString>

#include "platform/testing/qt_await.h"
#include "platform/testing/test_files.h"

namespace installer_test {

using kavro::testing::readFileBytes;
using kavro::testing::waitUntil;
using kavro::testing::writeFileBytes;

// A QApplication for the widgets and the child processes' notifications, made once.
inline void ensureApplication() { kavro::testing::ensureTestApplication<QApplication>(); }

// The real setup program's bytes.
QByteArray realSetupProgram();

// A stand-in setup program for following a run step by step: it writes its arguments to
// "args.txt" and its working folder to "cwd.txt", waits for a "release" file in its working
// folder, then exits with the code written in "exit-code" (0 without it).
QByteArray steppedSetupProgram();

}  // namespace installer_test
