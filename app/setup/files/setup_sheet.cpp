#include "setup/files/setup_sheet.h"

#include <array>
#include <string>

#include "services/core/binding/zksheet_exports.h"
#include "services/core/texts/ansi_text.h"
#include "setup/views/setup_window.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

// The buffers a setup record is read into; a longer part is damage.
constexpr int32_t kSetupBytes = 16384;
constexpr int32_t kNameBytes = 64;

}  // namespace

int16_t SetSheetWrite(int16_t n, ZkFile& file) {
  const SetupRecord& r = SetRecord(n);
  std::string name = toAnsi(r.name);
  // An empty name is kept as one NUL.
  if (name.empty()) name.push_back('\0');
  return libzksheet::ZksSvSetup(&file, r.setupBlock.data(), static_cast<uint16_t>(r.setupBlock.size()),
                                name.data(), static_cast<uint16_t>(name.size()));
}

int16_t SetSheetLoad(ZkFile& file, int16_t& status) {
  status = ZKS_OK;
  int16_t memory = 0;
  if (libzksheet::ZksRdSource(&file, &memory) != ZKS_OK) memory = 0;
  double date = 0;
  if (libzksheet::ZksRdDateTime(&file, &date) != ZKS_OK) date = 0;
  int16_t instrument = 0;
  if (libzksheet::ZksRdInstrument(&file, &instrument) != ZKS_OK) instrument = 0;
  // The window takes the colours; the defaults for new windows stay the
  // user's.
  std::array<int32_t, ZKS_COLOURS> colours{};
  const int16_t coloursRead = libzksheet::ZksRdColors(&file, colours.data());
  if (coloursRead != ZKS_OK && coloursRead != ZKS_ABSENT) {
    status = coloursRead;
    return 0;
  }
  std::string setup(kSetupBytes, '\0');
  std::array<char, kNameBytes> name{};
  int32_t setupLength = kSetupBytes;
  int32_t nameLength = kNameBytes;
  status = libzksheet::ZksRdSetup(&file, setup.data(), &setupLength, name.data(), &nameLength);
  // A setup that could not be read takes no window: nothing open is touched.
  if (status != ZKS_OK) return 0;
  const std::string_view nameBytes(name.data(), static_cast<std::size_t>(nameLength));
  return SuWinGet(
      memory,
      [&](SetupRecord& r, int16_t window) {
        WindowInstrumentSet(instrument, window);
        r.memory = memory;
        if (date != 0) r.date = date;
        r.setupBlock.assign(setup.begin(), setup.begin() + setupLength);
        r.name = nameBytes == std::string_view("\0", 1) ? QString() : fromAnsi(nameBytes);
        SetUpdateNameFlag(r);
        if (coloursRead == ZKS_OK) {
          r.backColor = colours[0];
          r.textColor = colours[1];
        }
      },
      // Drawn once the loader has read its settings.
      false, SetupShown::kByLoader);
}

}  // namespace zk
