#pragma once

#include <QString>

namespace kavro {

// The per-user application support folder (XDG data home of the application), created when missing.
QString applicationSupportFolder();

}  // namespace kavro
