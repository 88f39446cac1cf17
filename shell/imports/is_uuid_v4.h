#pragma once

#include <QString>

namespace kavro {

// A version-4 UUID in its 36-character text form, either case.
bool isUuidV4(const QString& text);

}  // namespace kavro
