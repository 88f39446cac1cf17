#pragma once

#include <QString>

#include "speech/capture/capture_installer_info.h"

namespace kavro {

// The file is the described installer: exactly its size, an ELF executable's header and its
// SHA-256 digest (compared without regard to case). A link or anything but a regular file fails.
bool verifyCaptureInstaller(const QString& file, const CaptureInstallerInfo& info);

}  // namespace kavro
