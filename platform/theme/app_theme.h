#pragma once

class QApplication;

namespace kavro {

// The application's dark theme: the accent and background colours of theme_colours.h, the text
// font family of theme_fonts.h, rounded filled input fields and tall bold main buttons.
void applyAppTheme(QApplication& application);

}  // namespace kavro
