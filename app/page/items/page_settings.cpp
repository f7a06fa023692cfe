/*
 * Carries the page's margins, switches, preview size and stored slots between the layout and one
 * section of the settings file. Reading gives each missing key a default and brings doubtful
 * values into range, while writing stores the layout as it stands. The key names are spelled out
 * on both sides and must match, or a saved value is not found at the next load. Both functions
 * work on the layout they are given; the registered callbacks pass the program's one page.
 */
#include "page/items/page_settings.h"

#include <algorithm>
#include <string>

#include "page/metrics/page_metrics.h"
#include "services/core/settings/ini_file.h"
#include "services/core/settings/ini_sections.h"

namespace zk {
namespace {

using namespace zk::settings;

// Slot numbers count from 0: slotKey(3, "Title") gives "Pict3Title", and an empty suffix leaves
// the bare prefix "Pict3" for reading a rectangle.
std::string slotKey(int16_t n, const char* suffix) { return "Pict" + std::to_string(n) + suffix; }

// A stored rectangle without area (a hand-edited file) would divide by
// zero in the fitting; it counts as never written.
InchRect storedRect(const QString& path, int16_t n) {
  const IniRect r = IniReadRect(path, kPrintSection, slotKey(n, "").c_str());
  InchRect rect{static_cast<float>(r.left), static_cast<float>(r.top), static_cast<float>(r.width),
                static_cast<float>(r.height)};
  // A stored width of 0 turns the four values to -1, and the placement then skips the slot.
  if (!PrintRectIsUnset(rect) && (rect.width <= 0 || rect.height <= 0)) PrintRectSetUnset(rect);
  return rect;
}

}  // namespace

void PrintIniRead(const QString& path, PageLayout& layout) {
  const char* s = kPrintSection;
  layout.previewWidth = IniReadSingle(path, s, "Preview Width", 0);
  layout.previewHeight = IniReadSingle(path, s, "Preview Height", 0);
  layout.previewMaximized = IniReadBool(path, s, "Preview Maximized", false);
  // A margin that was not stored reads as 0 and is raised to the printer's minimum by the clamping
  // at the end.
  layout.marginBottom = IniReadSingle(path, s, "Page Bottom", 0);
  layout.marginTop = IniReadSingle(path, s, "Page Top", 0);
  layout.marginRight = IniReadSingle(path, s, "Page Right", 0);
  layout.marginLeft = IniReadSingle(path, s, "Page Left", 0);
  layout.defaultBorder = IniReadBool(path, s, "Border", true);
  layout.defaultTitle = IniReadBool(path, s, "Title", false);
  for (int16_t n = 0; n < kLayoutSlots; ++n) {
    PrintLayoutSlot& slot = layout.slot(n);
    slot.title = IniReadBool(path, s, slotKey(n, "Title").c_str(), true);
    slot.border = IniReadBool(path, s, slotKey(n, "Border").c_str(), true);
    slot.rect = storedRect(path, n);
    // A missing type reads as 0, which marks the slot as empty.
    slot.kind = IniReadInt(path, s, slotKey(n, "Type").c_str(), 0);
    // A rank past the page would reach into the placement's slot keys.
    slot.order =
        std::clamp<int16_t>(IniReadInt(path, s, slotKey(n, "Order").c_str(), 0), 0, kPageItemsMax - 1);
  }
  // Has to follow the reading of the four margins, since each is clamped together with its
  // opposite one.
  PrintClampMargins(layout);
}

void PrintIniWrite(const QString& path, const PageLayout& layout) {
  const char* s = kPrintSection;
  IniWriteSingle(path, s, "Preview Width", layout.previewWidth);
  IniWriteSingle(path, s, "Preview Height", layout.previewHeight);
  IniWriteBool(path, s, "Preview Maximized", layout.previewMaximized);
  IniWriteSingle(path, s, "Page Bottom", layout.marginBottom);
  IniWriteSingle(path, s, "Page Top", layout.marginTop);
  IniWriteSingle(path, s, "Page Right", layout.marginRight);
  IniWriteSingle(path, s, "Page Left", layout.marginLeft);
  IniWriteBool(path, s, "Title", layout.defaultTitle);
  IniWriteBool(path, s, "Border", layout.defaultBorder);
  // Empty slots are written too. If they were left out, the old keys of a slot emptied since the
  // last save would bring it back at the next load.
  for (int16_t n = 0; n < kLayoutSlots; ++n) {
    const PrintLayoutSlot& slot = layout.slot(n);
    IniWriteBool(path, s, slotKey(n, "Title").c_str(), slot.title);
    IniWriteBool(path, s, slotKey(n, "Border").c_str(), slot.border);
    // An unset rectangle goes out as four values of -1, which storedRect recognises again as
    // unset.
    IniWriteSingle(path, s, slotKey(n, "Left").c_str(), slot.rect.left);
    IniWriteSingle(path, s, slotKey(n, "Top").c_str(), slot.rect.top);
    IniWriteSingle(path, s, slotKey(n, "Width").c_str(), slot.rect.width);
    IniWriteSingle(path, s, slotKey(n, "Height").c_str(), slot.rect.height);
    IniWriteInt(path, s, slotKey(n, "Type").c_str(), slot.kind);
    IniWriteInt(path, s, slotKey(n, "Order").c_str(), slot.order);
  }
}

void PageRegisterSettings() {
  IniRegisterSection(
      kPrintSection, [](const QString& path) { PrintIniRead(path, pageLayout()); },
      [](const QString& path) { PrintIniWrite(path, pageLayout()); });
}

}  // namespace zk
