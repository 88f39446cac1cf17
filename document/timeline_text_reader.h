#pragma once

#include <string_view>

#include "document/timeline_document.h"

namespace kavro {

// Reads versions 1, 2 and 3 of the document's JSON text in one pass, without an intermediate tree:
// every object is read against its list of keys, each key found by its expected place, with a bit per
// key for exact keys and duplicates. Refuses what decodeJson and the structure check refuse, by
// throwing JsonDecodeError or FormatError. A version 3 document's records keep the length their text
// would have once written, so the document measures itself without writing anything.
TimelineDocument readTimelineText(std::string_view text);

}  // namespace kavro
