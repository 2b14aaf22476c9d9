// Under LeakSanitizer, the render tests read their suppressions of GL-driver leaks from
// lsan_suppressions.txt (unused in builds without sanitizers).
extern "C" const char* __lsan_default_options() {
    return "suppressions=" QUARROW_SOURCE_DIR "/tests/platform/render/lsan_suppressions.txt";
}
