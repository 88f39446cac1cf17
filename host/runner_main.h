#pragma once

namespace kavro {

// Exit codes of the host program.
enum HostExitCode { kExitNormal = 0, kExitWindowFailed = 1, kExitGateFailed = 3 };

// The host program: the single-instance gate first (before any Qt object that needs a display),
// then the window, the channels and the application.
int runnerMain(int argc, char** argv);

}  // namespace kavro
