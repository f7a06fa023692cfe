#include "main/tests/fuzz/new_memory_fill.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#define ZK_FUZZ_FILLS_MEMORY 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZK_FUZZ_FILLS_MEMORY 1
#endif
#endif

#ifdef ZK_FUZZ_FILLS_MEMORY
// The sanitizer runtime's allocation hooks (gcc ships no header for them).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, size_t),
                                                         void (*onFree)(const volatile void*));

// Every allocation filled whole (by default only its first 4 kB are), with
// a byte that no small palette has a colour for. Freed memory is held back
// from reuse for 64 MB rather than 256 (still more than one input's windows
// free), and an allocation keeps 5 frames of its stack rather than 30: the
// run takes a third of the memory and less time an input, and a finding is
// replayed with whole stacks in the sanitizer build. ASAN_OPTIONS adds to
// this.
extern "C" const char* __asan_default_options() {
  return "malloc_fill_byte=190:max_malloc_fill_size=2147483647:quarantine_size_mb=64:malloc_context_size=5";
}
static_assert(zk::fuzz::kFillPastSmallPalettes == 190);
#endif

namespace zk::fuzz {
namespace {

#ifdef ZK_FUZZ_FILLS_MEMORY
constexpr std::size_t kMostFilled = 2147483647;

std::atomic<int> fill{kFillPastSmallPalettes};

// Memory the sanitizer filled (a first byte of its fill) is filled again
// with the byte asked for. Memory it did not fill is left: calloc's, which
// is zeroed after this hook or comes zeroed from the system.
void refill(const volatile void* memory, std::size_t size) {
  const int byte = fill.load(std::memory_order_relaxed);
  if (byte == kFillPastSmallPalettes || memory == nullptr || size == 0) return;
  auto* bytes = static_cast<unsigned char*>(const_cast<void*>(memory));
  if (bytes[0] != kFillPastSmallPalettes) return;
  std::memset(bytes, byte, std::min(size, kMostFilled));
}
void noFree(const volatile void*) {}
#endif

}  // namespace

void FillNewMemoryWith(uint8_t byte) {
#ifdef ZK_FUZZ_FILLS_MEMORY
  static const bool installed = __sanitizer_install_malloc_and_free_hooks(refill, noFree) != 0;
  if (installed) fill.store(byte, std::memory_order_relaxed);
#else
  (void)byte;
#endif
}

}  // namespace zk::fuzz
