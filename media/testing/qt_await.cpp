#include "media/testing/qt_await.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>
#ifdef KAVRO_TESTING_GUI
#include <QGuiApplication>
#endif

namespace kavro::testing {

QCoreApplication& testApplication() {
    static int argc = 1;
    static char name[] = "kavro-media-test";
    static char* argv[] = {name, nullptr};
#ifdef KAVRO_TESTING_GUI
    // Fonts and painting on images need it. Never destroyed: as a static it would end after Qt's own
    // font database statics, and tearing down the fonts a test registered would read freed memory.
    static QGuiApplication& application = *new QGuiApplication(argc, argv);
#else
    static QCoreApplication application(argc, argv);
#endif
    return application;
}

namespace {

// Processes and timers need the application's event loop from the first one made on, so it exists
// before any test runs.
class QtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override { testApplication(); }
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

}  // namespace

void spinEventLoop(int ms) {
    testApplication();
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace kavro::testing
