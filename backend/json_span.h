#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

namespace kavro::backend {

// The raw text of a top-level member's value in a JSON object's text, which must already have been
// checked to be valid JSON. Lets a large value be stored and sent on as it came, without writing it
// out again.
std::optional<QByteArrayView> topLevelValueText(QByteArrayView objectText, QByteArrayView key);

}  // namespace kavro::backend
