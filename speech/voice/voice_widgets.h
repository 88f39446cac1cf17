#pragma once

#include <QString>

class QLabel;

namespace kavro {

// Labels of the voice studio. Everything they show may come from the service, so they never read
// their text as rich text.
QLabel* plainLabel(const QString& text);
// A plain label in the warning colour (warnings of the service, error lines, the replacement note).
QLabel* warningLabel(const QString& text);

}  // namespace kavro
