#pragma once

#include <cstdint>

#include "document/json_fields.h"

namespace kavro {

// Checks the shape of a decoded document before anything is built: for its version (1, 2 or 3), every
// object has exactly its keys with values of their types. Returns the version; throws a FormatError
// with the reader's message otherwise.
// Defined for NlohmannRef (text is read by readTimelineText in one pass).
template <class Ref>
std::int64_t checkTimelineStructure(const Ref& document);

}  // namespace kavro
