// Printing copies through the PDF printer, then reading the result with the
// PDF tools as child processes, leaves the address sanitizer's own record
// of the main thread's dynamic TLS garbled by the time the leak check runs
// at exit: its tracer crashes on it ("Tracer caught signal 11") after every
// test has passed. Without that record the leak check still scans each
// thread's stack and static TLS for what still points at each block.
#if defined(__SANITIZE_ADDRESS__)
#define ZK_PRINT_TESTS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZK_PRINT_TESTS_ASAN 1
#endif
#endif
#ifdef ZK_PRINT_TESTS_ASAN
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif
