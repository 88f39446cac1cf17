#pragma once

#include <functional>

#include "document/timeline_document.h"

namespace kavro {

// An edit: builds the next document from the current one, or refuses with a FormatError carrying the
// user's message. It changes nothing else, so the edit gate can run it on whatever document is
// current when it commits.
using EditCommand = std::function<TimelineDocument(const TimelineDocument& current)>;

}  // namespace kavro
