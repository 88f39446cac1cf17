#pragma once

#include <QString>

namespace kavro {

// `name` inside a folder of the temporary folder that only this user can enter ("kavro-" + uid,
// mode 0700), so that nobody else can guess, replace or read the files there. Both folders are made
// when missing; a base folder that is not a real folder of this user's with mode 0700 is refused
// (std::runtime_error) rather than used.
QString privateTemporaryFolder(const QString& name);

}  // namespace kavro
