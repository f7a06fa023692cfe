// Where the keys of the instrument lie on the remote-control panel's picture,
// and which keyboard keys press which of them. Keys are the instrument's key
// numbers 1 to 35 (24 is not used). Points are whole pixels of the panel
// (x to the right, y down); every range excludes both of its bounds.
#pragma once

#include <QKeyEvent>
#include <QRect>
#include <cstdint>
#include <vector>

#include "zktexts.h"

namespace zk {

inline constexpr int16_t kNoKey = -1;
inline constexpr int16_t kFirstInstrumentKey = 1;
inline constexpr int16_t kLastInstrumentKey = 35;

// The key of a point of the picture: the function-key row, the keypad, then
// the soft-key labels at the foot of the instrument's screen; kNoKey outside.
int16_t CntrlKeyFromPoint(int x, int y);
int16_t CntrlKeyFromFunctionRow(int x, int y);
int16_t CntrlKeyFromKeypad(int x, int y);
// The key a keyboard key presses, by its Windows virtual-key code.
int16_t CntrlKeyFromKeyboard(int virtualKey);
// The Windows virtual-key code of a key event (0 for keys the panel has no
// use for).
int VirtualKeyOf(const QKeyEvent& event);

// The text the panel's caption shows while the key is pressed; the two
// panels name key 23 differently.
TextId CntrlKeyTextId(int16_t key, bool tomo);

// The key areas as rectangles (inclusive pixels), for drawing the keys where
// a click presses them.
struct KeyArea {
  int16_t key;
  QRect rect;
};
std::vector<KeyArea> CntrlKeyAreas();

}  // namespace zk
