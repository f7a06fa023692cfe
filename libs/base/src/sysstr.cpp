// System strings: [u32 byte length][bytes][zero], pointer at the first byte.
#include <cstdlib>
#include <cstring>

#include "codepage/cp1252.h"
#include "zkbase.h"

namespace {

constexpr std::size_t kPrefix = sizeof(uint32_t);

// Steps back over the length to the address malloc gave, which is the one free needs. The pointer
// must therefore come from allocString.
unsigned char* blockOf(const void* text) {
  return static_cast<unsigned char*>(const_cast<void*>(text)) - kPrefix;
}

// Room for `bytes` plus a two-byte zero, so that a 16-bit string ends in a
// 16-bit zero as well.
void* allocString(uint32_t bytes) {
  // Three bytes of text take 4 + 3 + 2 = 9 bytes. The stored length counts neither the prefix nor
  // the zeros.
  auto* block = static_cast<unsigned char*>(std::malloc(kPrefix + std::size_t{bytes} + 2));
  if (block == nullptr) return nullptr;
  std::memcpy(block, &bytes, kPrefix);
  block[kPrefix + bytes] = 0;
  block[kPrefix + bytes + 1] = 0;
  return block + kPrefix;
}

}  // namespace

ZK_API uint32_t SysStrByteLen(const void* text) {
  if (text == nullptr) return 0;
  uint32_t n;
  std::memcpy(&n, blockOf(text), kPrefix);
  return n;
}

ZK_API void SysStrFree(void* text) {
  if (text != nullptr) std::free(blockOf(text));
}

// With a null out the result is allocated here and goes back through CstrFree. A caller's own
// buffer must hold the characters plus a final zero.
ZK_API char* BtoCstr(const void* text, char* out, int32_t convert) {
  const uint32_t bytes = SysStrByteLen(text);
  // Converting turns each two-byte unit into one character; an odd last byte is ignored, so 7
  // bytes give 3 characters.
  const uint32_t n = convert ? bytes / 2 : bytes;
  if (out == nullptr) {
    out = static_cast<char*>(std::malloc(std::size_t{n} + 1));
    if (out == nullptr) return nullptr;
  }
  if (convert) {
    const auto* units = static_cast<const unsigned char*>(text);
    for (uint32_t i = 0; i < n; ++i) {
      char16_t u;
      std::memcpy(&u, units + 2 * std::size_t{i}, 2);
      out[i] = static_cast<char>(zk::cp1252::fromUnicode(u));
    }
  } else if (n) {
    std::memcpy(out, text, n);
  }
  out[n] = '\0';
  return out;
}

ZK_API void* CtoBstrLen(const char* text, void** slot, int32_t length, int32_t convert) {
  // A null text or a length below 1 makes an empty string, not a null result.
  const uint32_t n = (length > 0 && text != nullptr) ? static_cast<uint32_t>(length) : 0;
  void* fresh = nullptr;
  if (convert) {
    // n is at most INT32_MAX, so its double still fits in 32 bits.
    fresh = allocString(n * 2);
    if (fresh != nullptr) {
      auto* units = static_cast<unsigned char*>(fresh);
      for (uint32_t i = 0; i < n; ++i) {
        const char16_t u = zk::cp1252::toUnicode(static_cast<unsigned char>(text[i]));
        std::memcpy(units + 2 * std::size_t{i}, &u, 2);
      }
    }
  } else {
    fresh = allocString(n);
    if (fresh != nullptr && n) std::memcpy(fresh, text, n);
  }
  // If the allocation failed, the slot keeps its old string. Otherwise the slot and the return
  // value are the same string, to be freed once.
  if (slot != nullptr && fresh != nullptr) {
    // The old string goes only after the copy, so text may point into it.
    SysStrFree(*slot);
    *slot = fresh;
  }
  return fresh;
}

ZK_API void* CtoBstr(const char* text, void** slot, int32_t convert) {
  const std::size_t n = text ? std::strlen(text) : 0;
  return CtoBstrLen(text, slot, n > INT32_MAX ? INT32_MAX : static_cast<int32_t>(n), convert);
}

ZK_API void CstrFree(char* text) { std::free(text); }
