#pragma once

#include <QByteArrayView>

namespace kavro::backend {

// Whether text may be stored as a project's timeline: a strict JSON object (decoded as the editor
// decodes it: UTF-8, escaped control characters, no duplicate keys), no larger than a document may
// be, whose version and members are those of a timeline. What is stored is sent back inside the
// project's answer as it is, so it must be something every editor can open.
bool isStorableTimeline(QByteArrayView text);

}  // namespace kavro::backend
