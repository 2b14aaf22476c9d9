// Under LeakSanitizer, the UI tests read the render tests' suppressions of GL-driver leaks (unused in
// builds without sanitizers).
extern "C" const char* __lsan_default_options() {
    return "suppressions=" QUARROW_SOURCE_DIR "/tests/platform/render/lsan_suppressions.txt";
}
