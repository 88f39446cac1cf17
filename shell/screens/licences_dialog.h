#pragma once

#include <QList>

#include "shell/startup/licence_registry.h"

class QDialog;
class QWidget;

namespace kavro {

// "Licences": the third-party libraries and fonts of the application, one per line, and the text
// of the chosen one beside them. Opens with open(); deleted when closed.
QDialog* showLicencesDialog(QWidget* parent, const QList<LicenceEntry>& entries);

}  // namespace kavro
