// Fontconfig keeps the font patterns Qt matches for the rest of the process (Qt never calls FcFini),
// which LeakSanitizer reports at exit in every test that draws text. libmpv's probe of the SDL
// sound output leaves SDL's own state behind where no sound server runs.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libSDL2\n"; }
