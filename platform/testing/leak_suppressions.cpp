// Fontconfig keeps the font patterns Qt matches for the rest of the process (Qt never calls FcFini),
// which LeakSanitizer reports at exit in every test that draws text. SDL, which libmpv's sound
// output starts, keeps its audio driver state until exit the same way.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libSDL2-2.0.so\n";
}
