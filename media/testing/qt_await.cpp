#include "media/testing/qt_await.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#ifdef KAVRO_TESTING_GUI
#include <QGuiApplication>
#endif

namespace kavro::testing {

QCoreApplication& testApplication() {
    static int argc = 1;
    static char name[] = "kavro-media-test";
    static char* argv[] = {name, nullptr};
#ifdef KAVRO_TESTING_GUI
    static QGuiApplication application(argc, argv);  // fonts and painting on images need it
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
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
}

}  // namespace kavro::testing
