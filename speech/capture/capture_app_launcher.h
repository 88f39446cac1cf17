#pragma once

#include <QString>

namespace kavro {

inline constexpr const char* kCaptureAppMissing = "Prenolite pour Windows est introuvable.";

// Starts the capture program without arguments and returns once it has started; the editor neither
// waits for it nor reads its output. Refuses, with kCaptureAppMissing, anything but an absolute path
// to a regular executable file.
void launchCaptureApp(const QString& path);

}  // namespace kavro
