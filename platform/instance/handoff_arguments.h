#pragma once

#include <QByteArrayList>
#include <optional>

#include "platform/instance/handoff_frame.h"

namespace kavro {

// The request a later start hands over, from its arguments (program name excluded). Only three
// shapes are accepted: none; "--import-media" PATH; "--import-media" PATH "--import-request" ID
// with an ID of exactly 36 bytes. The path itself is checked by the application.
std::optional<HandoffRequest> handoffRequestFromArguments(const QByteArrayList& arguments);

}  // namespace kavro
