#pragma once

namespace kavro {

class StartupSteps;

// Brings the application up, each step finished before the next begins: toolkit binding,
// licences, media player, lifecycle channel, import hand-off, then, only when the backend is
// configured, its client; last the root application, told whether the backend is configured.
// Throws when a step before the first wait fails.
void startApp(StartupSteps& steps);

}  // namespace kavro
