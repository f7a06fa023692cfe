/*
 * Decodes a fetched screen into one page of a screen record, and frees such a record again. The
 * mode picks the decoder, whose result decides the success flag, while size, colour mode and
 * palette settings are written around it, partly even when decoding fails. The pictures and
 * palettes are handles held in the record, so a record filled here needs ScreenRecordFreeBlocks at
 * the end.
 */
#include "link/commands/screen/screen_convert.h"

#include "services/core/binding/zkbase_exports.h"
#include "services/core/binding/zkpict_exports.h"

namespace zk {
namespace {

constexpr int16_t kSquareSide = 240;
constexpr int16_t kWideWidth = 320;
constexpr int32_t kNoMidColour = -1;
constexpr int32_t kBlackText = 0;
constexpr int32_t kLongestShortLength = 32767;
// Palette modes of palette screens: both palettes to choose from, or the
// palette held at the present choice.
constexpr int16_t kPaletteBoth = 1;
constexpr int16_t kPaletteHeld = 2;
constexpr int16_t kChoiceBlackWhite = 1;

const char* dataOf(const ByteArray& dump) { return reinterpret_cast<const char*>(dump.data()); }

// The decoders of the square screens take a 16-bit length; a longer dump
// would reach them wrapped.
bool fitsShortLength(const ByteArray& dump) { return dump.size() <= std::size_t(kLongestShortLength); }

// The palette settings belong to the whole record, so converting one page resets them for its
// other pages too.
void squarePage(ScreenRecord& record, ScreenPage& page) {
  page.width = kSquareSide;
  page.height = kSquareSide;
  record.paletteMode = SCR_PALETTE_NONE;
  record.paletteChoice = 0;
}

// Models whose screens show the palette they were taken with.
bool holdsPaletteChoice(InstrumentModel model) {
  return model == InstrumentModel::kP52B || model == InstrumentModel::kP56B ||
         model == InstrumentModel::kP59B;
}

}  // namespace

bool InstrScreenToRecord(ScreenRecord& record, int16_t pageIndex, int16_t mode, const ByteArray& dump,
                         InstrumentModel model) {
  if (pageIndex < 0 || pageIndex >= SCR_PAGES) return false;
  ScreenPage& page = record.pages[pageIndex];
  bool ok = false;
  bool threeColours = false;
  // Set before decoding, so the record's date stands unless the PNG or run-length decoder, which
  // gets a pointer to it, writes another.
  page.date = record.date;
  switch (mode) {
    case kConvertCompressed: {
      if (!dump.empty() && fitsShortLength(dump)) {
        // Result 1 is a two-colour picture and 2 a three-colour one; any other counts as failure
        // and leaves the colour mode as it was.
        const int16_t r =
            libzkpict::ImgCompToZk(dataOf(dump), static_cast<int16_t>(dump.size()), &page.pixels);
        if (r == 1 || r == 2) {
          ok = true;
          threeColours = r == 2;
          page.colourMode = threeColours ? SCR_PAGE_THREE_COLOURS : SCR_PAGE_TWO_COLOURS;
        }
      }
      squarePage(record, page);
      break;
    }
    case kConvertPng:
    case kConvertRunLength: {
      const auto length = static_cast<int32_t>(dump.size());
      // These decoders are given a 32-bit length, so the short-length test of the other forms is
      // not needed.
      ok = mode == kConvertPng
               ? libzkpict::ImgPngToZk(dataOf(dump), length, &page.pixels, record.palettes, &page.date) > 0
               : libzkpict::ImgRleToZk(dataOf(dump), length, &page.pixels, record.palettes, &page.date) > 0;
      page.colourMode = SCR_PAGE_PALETTE;
      if (holdsPaletteChoice(model)) {
        record.paletteMode = kPaletteHeld;
        record.paletteChoice = kChoiceBlackWhite;
      } else {
        // The choice is not touched here, so the one already in the record stays.
        record.paletteMode = kPaletteBoth;
      }
      page.width = kWideWidth;
      page.height = kSquareSide;
      record.colTx = kBlackText;
      break;
    }
    case kConvertPrinterDump: {
      ElemsHandle bands = 0;
      if (!dump.empty() && fitsShortLength(dump) &&
          libzkpict::ImgEpsonExtract(dataOf(dump), static_cast<int16_t>(dump.size()), &bands) ==
              IMG_EPSON_COMPLETE) {
        ok = libzkpict::ImgEpsBwToZk(bands, &page.pixels) == IMG_DECODE_DONE;
        // The bands are only a step between extraction and picture, so they are released whether
        // or not the picture was made.
        libzkbase::GenElemsFree(&bands);
        if (ok) {
          page.colourMode = SCR_PAGE_TWO_COLOURS;
          squarePage(record, page);
        }
      }
      break;
    }
    default:
      break;
  }
  // Only a three-colour result keeps the mid colour the record came with; a failed conversion
  // clears it too.
  if (!threeColours) record.colMg = kNoMidColour;
  return ok;
}

void ScreenRecordFreeBlocks(ScreenRecord& record) {
  for (ScreenPage& page : record.pages) libzkbase::GenElemsFree(&page.pixels);
  for (ElemsHandle& palette : record.palettes) libzkbase::GenElemsFree(&palette);
  libzkbase::MemFree(record.hpglText);
  record.hpglText = 0;
  record.hpglLength = 0;
  libzkbase::SysStrFree(record.metafileName);
  record.metafileName = nullptr;
}

}  // namespace zk
