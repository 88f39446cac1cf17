#pragma once

#include <stdexcept>

namespace kavro {

// The tool could not be started (missing or not executable). Not a refusal of the user's media: the
// export turns it into its own message, other callers treat it as any other failure.
class MediaToolUnavailable : public std::runtime_error {
public:
    MediaToolUnavailable() : std::runtime_error("Le moteur vidéo est indisponible. Réinstallez Kavro.") {}
};

// A run with a bounded wait did not end in time; the process has been killed.
class MediaToolTimeout : public std::runtime_error {
public:
    MediaToolTimeout() : std::runtime_error("media tool did not finish in time") {}
};

}  // namespace kavro
