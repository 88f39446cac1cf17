#include "backend/stored_timeline.h"

#include <string_view>

#include "document/document_validation.h"
#include "document/format_error.h"
#include "document/json_tree.h"
#include "document/timeline_json_structure.h"

namespace kavro::backend {

bool isStorableTimeline(QByteArrayView text) {
    if (text.size() > kMaxDocumentBytes) return false;
    try {
        const std::string_view view(text.data(), static_cast<std::size_t>(text.size()));
        const JsonTree tree = JsonTree::parse(view, {static_cast<std::size_t>(kMaxDocumentBytes), 64});
        const JsonTreeRef root(tree);
        return root.isObject() && checkTimelineStructure(root) > 0;
    } catch (const JsonDecodeError&) {
        return false;
    } catch (const FormatError&) {
        return false;
    }
}

}  // namespace kavro::backend
