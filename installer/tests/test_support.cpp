#include "installer/tests/test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace installer_test {

bool waitUntil(const std::function<bool()>& condition, int limitMs) {
    const QDeadlineTimer deadline(limitMs);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return true;
}

namespace {

// Ends the application after the last test, so that Qt lets go of what it holds.
class ApplicationEnvironment : public ::testing::Environment {
public:
    void TearDown() override { delete QCoreApplication::instance(); }
};

[[maybe_unused]] ::testing::Environment* const kApplicationEnvironment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

}  // namespace

void ensureApplication() {
    static int argc = 1;
    static char name[] = "kavro_installer_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QApplication(argc, argv);
}

QByteArray realSetupProgram() { return readAll(QStringLiteral(KAVRO_SETUP_PROGRAM)); }

QByteArray steppedSetupProgram() {
    return "#!/bin/sh\n"
           "printf '%s\\n' \"$@\" > args.txt\n"
           "pwd > cwd.txt\n"
           "while [ ! -e release ]; do sleep 0.02; done\n"
           "exit \"$(cat exit-code 2>/dev/null || echo 0)\"\n";
}

}  // namespace installer_test
