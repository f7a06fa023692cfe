// The set of windows that printing, saving, the page preview and the setup
// copy act on: one list for the whole program, built from the window table
// by kinds and, when more than one window qualifies, chosen by the user in
// the window selection dialog.
#pragma once

#include <array>
#include <cstdint>

#include "windows/table/window_table.h"

namespace zk {

// What the selection dialog is for; it differs in its texts, and copying
// takes a single window.
inline constexpr int16_t kListPrint = 0;
inline constexpr int16_t kListSave = 1;
inline constexpr int16_t kListInsert = 2;
inline constexpr int16_t kListCopy = 3;

// Which windows the dialog selects at start: the active one, every modified
// one, or (above 0) that window.
inline constexpr int16_t kPreselectActive = 0;
inline constexpr int16_t kPreselectModified = -1;

struct WindowList {
  int16_t count = 0;
  std::array<int16_t, kWindowCount> numbers{};
  int16_t preselect = kPreselectActive;
  int16_t kinds = 0;
  int16_t purpose = kListPrint;

  void clear() { count = 0; }
  // Appends n; a full list takes no more.
  void append(int16_t n);
  int16_t at(int i) const { return numbers[static_cast<std::size_t>(i)]; }
};
WindowList& windowList();

// The used windows of the kinds in number order. A screen window showing a
// picture file joins a list of all kinds, or when asked for; preselect
// becomes the active window.
void WindowListOfKinds(int16_t kinds, bool includePictures);
// The active window alone when its kind is in the mask; else empty.
void WindowListActive(int16_t kinds);
// The windows of the kinds for the purpose: one or none without asking,
// else the user's choice in the selection dialog, which starts with the
// active window selected (preselectActive not 0) or every modified window.
// Cancel leaves the list empty.
void WindowChooseList(int16_t kinds, int16_t purpose, int16_t preselectActive);

}  // namespace zk
