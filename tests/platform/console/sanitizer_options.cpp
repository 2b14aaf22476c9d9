// Under LeakSanitizer, the console tests read the GL-driver leak suppressions of the render tests (the
// same driver stack; unused in builds without sanitizers).
extern "C" const char* __lsan_default_options() {
    return "suppressions=" QUARROW_SOURCE_DIR "/tests/platform/render/lsan_suppressions.txt";
}
