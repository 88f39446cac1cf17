#pragma once

#include <QIcon>

namespace kavro {

// The program's icon, from 16 to 256 pixels, drawn from the branding image the program carries.
QIcon programIcon();

}  // namespace kavro
