// Fontconfig keeps the font patterns Qt matches for the rest of the process (Qt never calls FcFini),
// which LeakSanitizer reports at exit in every test that draws text. SDL, which libmpv's audio output
// starts, keeps its device lists for the rest of the process likewise.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libSDL2-2.0.so\n";
}
