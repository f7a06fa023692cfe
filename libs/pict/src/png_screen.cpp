// The palette PNG screen, read through libpng's read side from memory.
//
// libpng reports errors by longjmp. Every libpng call therefore sits in one
// function whose locals that live across the jump are plain values
// (volatile where they change after setjmp), and nothing with a destructor
// is alive between setjmp and the jump.
#include <png.h>

#include <strings.h>
#include <cstdlib>
#include <cstring>

#include "picture_blocks.h"
#include "zkpict.h"

namespace {

using namespace zk::pict;

constexpr int kPngSignature = 8;
constexpr const char* kDateKey = "Creation Time";
// No chunk of a screen besides its image data is larger than the image
// itself, and libpng needs no block larger than such a chunk. Without a cap
// it allocates what a forged chunk length claims before it finds that the
// bytes are not there (its own chunk limit is only a warning on reading).
constexpr png_alloc_size_t kLargestChunk = png_alloc_size_t{kColourWidth + 1} * kColourHeight;

png_voidp cappedMalloc(png_structp, png_alloc_size_t size) {
  return size <= kLargestChunk + 1 ? std::malloc(size) : nullptr;
}
void cappedFree(png_structp, png_voidp block) { std::free(block); }

struct MemoryReader {
  const uint8_t* data;
  size_t position;
  size_t length;
};

// libpng asks for exactly the bytes it needs; a PNG that ends early is an
// error, not a buffer of stale bytes.
void readFromMemory(png_structp png, png_bytep out, size_t count) {
  auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
  if (count > reader->length - reader->position) {
    reader->position = reader->length;
    png_error(png, "PNG data ends early");
  }
  std::memcpy(out, reader->data + reader->position, count);
  reader->position += count;
}

[[noreturn]] void raiseError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void ignoreWarning(png_structp, png_const_charp) {}

bool findDate(png_structp png, png_infop info, double* date) {
  png_textp texts = nullptr;
  int count = 0;
  png_get_text(png, info, &texts, &count);
  for (int i = 0; i < count; ++i) {
    if (texts[i].key != nullptr && strcasecmp(texts[i].key, kDateKey) == 0) {
      *date = GenPngStrToDateC(texts[i].text != nullptr ? texts[i].text : "");
      return true;
    }
  }
  return false;
}

// Decodes into the fresh arrays; the caller frees them on failure. Returns
// the bytes consumed, 0 on failure.
int32_t decode(const uint8_t* data, size_t length, ElemsHandle picture, ElemsHandle first, ElemsHandle second,
               double* date, bool* dated) {
  MemoryReader reader{data, kPngSignature, length};
  png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, raiseError, ignoreWarning,
                                             nullptr, cappedMalloc, cappedFree);
  if (png == nullptr) return 0;
  png_infop volatile info = png_create_info_struct(png);
  png_infop volatile endInfo = info != nullptr ? png_create_info_struct(png) : nullptr;
  auto* pixels = static_cast<uint8_t*>(MemLock(picture));
  auto* palette1 = static_cast<uint32_t*>(MemLock(first));
  auto* palette2 = static_cast<uint32_t*>(MemLock(second));
  volatile int32_t consumed = 0;
  const bool ready = endInfo != nullptr && pixels != nullptr && palette1 != nullptr && palette2 != nullptr;
  if (!ready) {
    // Nothing to read into: fall through to the release below.
  } else if (setjmp(png_jmpbuf(png)) == 0) {
    png_set_read_fn(png, &reader, readFromMemory);
    png_set_sig_bytes(png, kPngSignature);
    png_set_user_limits(png, kColourWidth, kColourHeight);
    png_set_chunk_malloc_max(png, kLargestChunk);
    // Every index has a palette entry (256 of them), so indices past the
    // file's palette are safe to keep, whatever libpng's build would say.
    png_set_check_for_invalid_index(png, 0);
    png_read_info(png, info);
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int depth = 0;
    int colourType = 0;
    int interlace = 0;
    int compression = 0;
    int filter = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colourType, &interlace, &compression, &filter);
    if (width != kColourWidth || height != kColourHeight || depth != 8 ||
        colourType != PNG_COLOR_TYPE_PALETTE || interlace != PNG_INTERLACE_NONE ||
        compression != PNG_COMPRESSION_TYPE_BASE || filter != PNG_FILTER_TYPE_BASE)
      png_error(png, "not a screen");
    *dated = findDate(png, info, date);
    png_colorp colours = nullptr;
    int entries = 0;
    if (png_get_PLTE(png, info, &colours, &entries) != PNG_INFO_PLTE || entries != 2 * kPaletteColours)
      png_error(png, "not a screen palette");
    for (int i = 0; i < kPaletteColours; ++i) {
      const png_color& a = colours[i];
      const png_color& b = colours[kPaletteColours + i];
      palette1[i] = uint32_t(a.blue) << 16 | uint32_t(a.green) << 8 | a.red;
      palette2[i] = uint32_t(b.blue) << 16 | uint32_t(b.green) << 8 | b.red;
    }
    png_bytep rows[kColourHeight];
    for (int r = 0; r < kColourHeight; ++r) rows[r] = pixels + r * kColourWidth;
    png_read_image(png, rows);
    png_read_end(png, endInfo);
    if (!*dated) *dated = findDate(png, endInfo, date);
    consumed = int32_t(reader.position);
  }
  if (palette2 != nullptr) MemUnlock(second);
  if (palette1 != nullptr) MemUnlock(first);
  if (pixels != nullptr) MemUnlock(picture);
  png_infop infoPtr = info;
  png_infop endPtr = endInfo;
  png_destroy_read_struct(&png, infoPtr != nullptr ? &infoPtr : nullptr,
                          endPtr != nullptr ? &endPtr : nullptr);
  return consumed;
}

}  // namespace

ZK_API int32_t ImgPngToZk(const char* data, int32_t length, ElemsHandle* picture, ElemsHandle* palettes,
                          double* date) {
  if (data == nullptr || picture == nullptr || palettes == nullptr || length < kPngSignature) return 0;
  const auto* bytes = reinterpret_cast<const uint8_t*>(data);
  if (png_sig_cmp(bytes, 0, kPngSignature) != 0) return 0;
  FreshColourScreen fresh;
  double found = 0;
  bool dated = false;
  const int32_t consumed = fresh.allocated() ? decode(bytes, size_t(length), fresh.picture, fresh.first,
                                                      fresh.second, &found, &dated)
                                             : 0;
  if (consumed <= 0) return 0;
  fresh.handOverTo(picture, palettes);
  if (dated && date != nullptr) *date = found;
  return consumed;
}
