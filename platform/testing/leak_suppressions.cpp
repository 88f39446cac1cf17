// Fontconfig keeps the font patterns Qt matches for the rest of the process (Qt never calls FcFini),
// which LeakSanitizer reports at exit in every test that draws text.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
