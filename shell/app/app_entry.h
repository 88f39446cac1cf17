#pragma once

// The one entry point of the application library, looked up by name by the host program.
// Plain C so that the host needs nothing of the library at link time.

#ifdef __cplusplus
extern "C" {
#endif

#define KAVRO_APP_ENTRY_NAME "kavro_app_start"

// host: the host's kavro::AppHost (app_host.h). argv: the host's command-line arguments without
// the program name, UTF-8. Returns 0 once the application is starting, nonzero when it cannot.
typedef int (*KavroAppStart)(void* host, int argc, const char* const* argv);

__attribute__((visibility("default"))) int kavro_app_start(void* host, int argc, const char* const* argv);

#ifdef __cplusplus
}
#endif
