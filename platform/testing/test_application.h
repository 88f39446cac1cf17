#pragma once

#include <QCoreApplication>

namespace kavro {

// The one application object of a test program (a plain core, a GUI or a widgets one), made on
// first use and kept for the whole run.
template <typename Application>
void ensureTestApplication() {
    static int argc = 1;
    static char name[] = "kavro-test";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr) new Application(argc, argv);
}

}  // namespace kavro
