/*
 * Turns the host's plain C call into a running AppStartup and reports a null host or a start-up
 * exception as return code 1.
 */
#include "shell/app/app_entry.h"

#include <cstdio>

#include "shell/app/app_host.h"
#include "shell/app/app_startup.h"
#include "shell/startup/start_app.h"

extern "C" int kavro_app_start(void* host, int argc, const char* const* argv) {
    if (!host) return 1;
    QStringList arguments;
    // fromUtf8 copies the text, so the host's argv need not outlive this call.
    for (int i = 0; i < argc; ++i) arguments << QString::fromUtf8(argv[i]);
    // Owned by the host's window once the root application runs.
    auto* app = new kavro::AppStartup(*static_cast<kavro::AppHost*>(host), arguments,
                                      kavro::AppStartup::backendSettingsFromEnvironment());
    try {
        kavro::startApp(*app);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "kavro: %s\n", failure.what());
        delete app;
        return 1;
    }
    return 0;
}
