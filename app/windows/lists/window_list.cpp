/*
 * Builds the one shared list of window numbers. Each builder empties it first and refills it from
 * the window table, so a result lasts only until the next build. The choosing function starts from
 * the list of kinds and, for two or more windows, runs a modal dialog that replaces the contents
 * with the user's pick.
 */
#include "windows/lists/window_list.h"

#include <QCoreApplication>
#include <cmath>
#include <utility>

#include "services/ui/dialogs/dialog_stack.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/lists/fm_win_sel.h"

namespace zk {
namespace {

// Created dates are day numbers at whole seconds; compared as seconds, two
// windows of the same second are equal.
long long createdSecond(int16_t n) { return std::llround(WindowCreatedGet(n) * 86400.0); }

}  // namespace

void WindowList::append(int16_t n) {
  if (count >= kWindowCount) return;
  numbers[static_cast<std::size_t>(count)] = n;
  ++count;
}

WindowList& windowList() {
  static WindowList list;
  return list;
}

void WindowListOfKinds(int16_t kinds, bool includePictures) {
  WindowList& list = windowList();
  list.clear();
  list.preselect = kPreselectActive;
  list.kinds = kinds;
  for (int16_t n = WindowNextUsed(0); n != 0; n = WindowNextUsed(n)) {
    // Kinds are single bits: a mask of 5 lets 1 and 4 through and drops 2.
    if ((WindowKindOf(n) & kinds) == 0) continue;
    if (kinds == kKindsAll || !WindowShowsPictureFile(n) || includePictures) list.append(n);
  }
}

void WindowListActive(int16_t kinds) {
  WindowList& list = windowList();
  list.clear();
  const int16_t active = WindowActiveGet();
  if (WindowSlotUsed(active) && (WindowKindOf(active) & kinds) != 0) list.append(active);
}

void WindowChooseList(int16_t kinds, int16_t purpose, int16_t preselectActive) {
  WindowListOfKinds(kinds, false);
  WindowList& list = windowList();
  if (list.count < 2) return;
  // Set before the dialog runs, as its load reads both; preselect replaces the value the builder
  // stored.
  list.purpose = purpose;
  list.preselect = preselectActive != 0 ? kPreselectActive : kPreselectModified;
  FmWinSel form;
  if (DialogShowModal(&form) != kDialogAccepted) list.clear();
  QCoreApplication::processEvents();
}

}  // namespace zk
