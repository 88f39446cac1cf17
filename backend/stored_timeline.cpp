/*
 * Checks the size first, then decodes the text and drops the result; only a FormatError means no,
 * and any other exception reaches the caller.
 */
#include "backend/stored_timeline.h"

#include <string_view>

#include "document/document_validation.h"
#include "document/format_error.h"
#include "document/timeline_json_reader.h"

namespace kavro::backend {

bool isStorableTimeline(QByteArrayView text) {
    if (text.size() > kMaxDocumentBytes) return false;
    try {
        decodeTimelineJson(std::string_view(text.data(), static_cast<std::size_t>(text.size())));
        return true;
    } catch (const FormatError&) {
        return false;
    }
}

}  // namespace kavro::backend
