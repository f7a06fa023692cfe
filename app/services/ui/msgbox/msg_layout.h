// Where the message box puts its text, icon and buttons. All lengths are
// pixels; the box is at least 3000 twips wide, and a text too wide for the
// screen wraps and makes the box taller instead.
#pragma once

#include <cstdint>
#include <functional>

namespace zk {

enum class MsgButtonSet { Ok, YesNo, YesNoCancel };
// The buttons a box style offers (its low three bits).
MsgButtonSet MsgButtonSetOf(int16_t style);

struct MsgLayoutInput {
  MsgButtonSet buttons = MsgButtonSet::Ok;
  int okWidth = 0, yesWidth = 0, noWidth = 0, cancelWidth = 0, helpWidth = 0;
  int helpHeight = 0;
  int labelLeft = 0;
  // The text's size on one line per line break.
  int labelWidth = 0, labelHeight = 0;
  int iconHeight = 0;
  int screenWidth = 0;
  // The text's height when wrapped at a width.
  std::function<int(int width)> wrappedHeight;
};

struct MsgLayout {
  bool wordWrap = false;
  int labelWidth = 0, labelHeight = 0, labelTop = 0, iconTop = 0;
  int buttonTop = 0;
  int clientWidth = 0, clientHeight = 0;
  // Left edges of the visible buttons; -1 for a hidden one.
  int okLeft = -1, yesLeft = -1, noLeft = -1, cancelLeft = -1, helpLeft = -1;
};

MsgLayout MsgBoxLayout(const MsgLayoutInput& in);

}  // namespace zk
