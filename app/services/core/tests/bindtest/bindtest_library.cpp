// A small library for the binding tests.
extern "C" __attribute__((visibility("default"))) int BindTestAdd(int a, int b) { return a + b; }
