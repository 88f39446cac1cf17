#pragma once

#include <QCoreApplication>

namespace kavro::testing {

// One application object for the whole test program, made on first use (event loops need it).
inline void ensureCoreApplication() {
    static int argc = 1;
    static char name[] = "kavro-test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)app;
}

}  // namespace kavro::testing
