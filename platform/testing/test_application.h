#pragma once

#include <QCoreApplication>

namespace kavro::testing {

// The one application object of a test program (a plain core, a GUI or a widgets one), made on
// first use and never destroyed: as a static it would end after Qt's own font statics, and tearing
// down the fonts a test registered would read freed memory. A program that made one already keeps it.
template <typename Application>
QCoreApplication& ensureTestApplication() {
    static int argc = 1;
    static char name[] = "kavro-test";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr) new Application(argc, argv);
    return *QCoreApplication::instance();
}

}  // namespace kavro::testing
