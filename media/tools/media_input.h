#pragma once

#include <QString>
#include <optional>

namespace kavro {

// The input argument for a media file: "file:" + the cleaned absolute path, so that no file name can
// be taken for an option ("-i…") or another protocol ("http:", "concat:", …). None for anything that is
// not an absolute local path (relative paths, URLs, empty text, NUL bytes).
std::optional<QString> mediaInputArgument(const QString& path);

}  // namespace kavro
