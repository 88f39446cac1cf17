#pragma once

#include <QByteArrayView>

namespace kavro::backend {

// Whether text may be stored as a project's timeline: no larger than a document may be, and read
// by the editor's own reader (strict JSON: UTF-8, escaped control characters, no duplicate keys; a
// timeline of a known version whose every rule holds). What is stored is sent back inside the
// project's answer as it is, so it must be something every editor can open.
bool isStorableTimeline(QByteArrayView text);

}  // namespace kavro::backend
