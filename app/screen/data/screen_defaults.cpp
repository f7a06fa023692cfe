/*
 * Keeps the one set of starting values for new screen records and carries it to and from the
 * settings file. ScrIniRead fills the shared struct and ScrIniWrite stores it under the same keys,
 * so a key changed in one must change in the other.
 */
#include "screen/data/screen_defaults.h"

#include "services/core/settings/ini_file.h"

namespace zk {

using namespace settings;
namespace {

constexpr const char* kSection = "Screen";
// Index i names pen i + 1. If SCR_HPGL_PENS grew without new names here, the added entries would
// be null pointers.
constexpr std::array<const char*, SCR_HPGL_PENS> kPenKeys{"ColPn1", "ColPn2", "ColPn3", "ColPn4", "ColPn5"};

}  // namespace

ScreenDefaults& screenDefaults() {
  static ScreenDefaults defaults;
  return defaults;
}

void ScrIniRead(const QString& path) {
  // A freshly built struct supplies the fallbacks, so a second read is not influenced by values
  // already in use.
  const ScreenDefaults start;
  ScreenDefaults& d = screenDefaults();
  d.viewDescr = IniReadBool(path, kSection, "ViewDescr", start.viewDescr);
  d.background = IniReadColor(path, kSection, "ColBg", start.background);
  d.foreground = IniReadColor(path, kSection, "ColFg", start.foreground);
  d.mid = IniReadColor(path, kSection, "ColMg", start.mid);
  d.text = IniReadColor(path, kSection, "ColTx", start.text);
  for (std::size_t i = 0; i < kPenKeys.size(); ++i) d.pens[i] = IniReadColor(path, kSection, kPenKeys[i], 0);
  const int16_t choice = IniReadInt(path, kSection, "PalNr", start.paletteChoice);
  d.paletteChoice = choice == 0 || choice == 1 ? choice : start.paletteChoice;
  // The file holds a yes or no, the struct -1 or 0: a missing key gives -1, and ScrIniWrite tests
  // for nonzero.
  d.wide = IniReadBool(path, kSection, "Ratio43", true) ? -1 : 0;
}

void ScrIniWrite(const QString& path) {
  const ScreenDefaults& d = screenDefaults();
  IniWriteBool(path, kSection, "ViewDescr", d.viewDescr);
  IniWriteColor(path, kSection, "ColBg", d.background);
  IniWriteColor(path, kSection, "ColFg", d.foreground);
  IniWriteColor(path, kSection, "ColMg", d.mid);
  IniWriteColor(path, kSection, "ColTx", d.text);
  for (std::size_t i = 0; i < kPenKeys.size(); ++i) IniWriteColor(path, kSection, kPenKeys[i], d.pens[i]);
  IniWriteInt(path, kSection, "PalNr", d.paletteChoice);
  IniWriteBool(path, kSection, "Ratio43", d.wide != 0);
}

}  // namespace zk
