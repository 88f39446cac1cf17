#pragma once

#include <QString>
#include <initializer_list>

class QLabel;
class QWidget;

namespace kavro {

// Labels of the voice studio. Everything they show may come from the service, so they never read
// their text as rich text.
QLabel* plainLabel(const QString& text);
// A plain label in the warning colour (warnings of the service, error lines, the replacement note).
QLabel* warningLabel(const QString& text);
// The widgets side by side from the left, in a row that takes no margin of its own.
QWidget* leftAlignedRow(std::initializer_list<QWidget*> widgets);

}  // namespace kavro
