/*
 * Matches arguments by count and position, so a missing, extra or reordered one gives none instead
 * of a partly filled request; an empty list gives a request with both fields empty.
 */
#include "platform/instance/handoff_arguments.h"

namespace kavro {

std::optional<HandoffRequest> handoffRequestFromArguments(const QByteArrayList& arguments) {
    if (arguments.isEmpty()) return HandoffRequest{};
    if (arguments[0] != "--import-media") return std::nullopt;
    if (arguments.size() == 2) return HandoffRequest{arguments[1], {}};
    if (arguments.size() == 4 && arguments[2] == "--import-request" &&
        arguments[3].size() == kHandoffRequestBytes)
        return HandoffRequest{arguments[1], arguments[3]};
    return std::nullopt;
}

}  // namespace kavro
