#include "link/control/key_map.h"

#include <algorithm>
#include <array>
#include <limits>

#include "link/control/control_text_ids.h"

namespace zk {
namespace {

constexpr int kOpen = std::numeric_limits<int>::max();

// An open range lo < v < hi; -kOpen and kOpen leave a side unbounded.
struct Span {
  int lo;
  int hi;
  bool holds(int v) const { return v > lo && v < hi; }
};
constexpr Span kAny{-kOpen, kOpen};

struct Band {
  Span y;
  int16_t key;
};

// One row of the keypad: when x lies in its range and y meets its condition,
// the row decides: one of its y bands gives the key, or there is none.
struct KeypadRow {
  Span x;
  Span y;  // the row's condition on y
  std::array<Band, 3> bands;
};

constexpr Span kFunctionRowY{321, 346};
constexpr std::array<Band, 5> kFunctionRow{{
    {{100, 147}, 35},
    {{173, 220}, 30},
    {{246, 294}, 31},
    {{320, 366}, 32},
    {{381, 411}, 34},
}};

constexpr Span kKeypadY{377, 588};
constexpr Span kUpper{-kOpen, 472};
constexpr Span kLower{521, kOpen};
constexpr Span kDigitRowY{483, 508};
constexpr Band kNone{{0, 0}, kNoKey};
// Tested from the top down; the first row that holds the point decides.
constexpr std::array<KeypadRow, 17> kKeypad{{
    {{372, 398}, kAny, {{{{489, 516}, 22}, {{529, 555}, 2}, kNone}}},
    {{99, 156}, kUpper, {{{{377, 403}, 29}, {{411, 437}, 5}, {{446, kOpen}, 23}}}},
    {{310, 376}, kUpper, {{{{377, 403}, 33}, {{411, 437}, 27}, {{446, kOpen}, 3}}}},
    {{212, 254}, kUpper, {{{{388, 411}, 25}, {{437, 461}, 1}, kNone}}},
    {{178, 203}, kUpper, {{{{403, 444}, 28}, kNone, kNone}}},
    {{264, 288}, kUpper, {{{{403, 444}, 26}, kNone, kNone}}},
    {{113, 142}, kDigitRowY, {{{kAny, 11}, kNone, kNone}}},
    {{156, 200}, kDigitRowY, {{{kAny, 18}, kNone, kNone}}},
    {{211, 255}, kDigitRowY, {{{kAny, 19}, kNone, kNone}}},
    {{266, 308}, kDigitRowY, {{{kAny, 20}, kNone, kNone}}},
    {{322, 351}, kDigitRowY, {{{kAny, 21}, kNone, kNone}}},
    // The lower rows go by the first band that holds y: "below 552, else
    // below 581" is written as two bands that meet.
    {{113, 142}, kLower, {{{{-kOpen, 552}, 17}, {{551, 581}, 4}, kNone}}},
    {{322, 352}, kLower, {{{{-kOpen, 552}, 16}, {{551, 581}, 10}, kNone}}},
    {{156, 179}, kLower, {{{{-kOpen, 552}, 12}, {{551, 584}, 6}, kNone}}},
    {{286, 309}, kLower, {{{{-kOpen, 552}, 15}, {{551, 584}, 9}, kNone}}},
    {{198, 231}, kLower, {{{{-kOpen, 550}, 13}, {{563, kOpen}, 7}, kNone}}},
    {{231, 268}, kLower, {{{{-kOpen, 550}, 14}, {{563, kOpen}, 8}, kNone}}},
}};

// The soft-key labels at the foot of the instrument's screen, reachable on
// the panel and on the screen picture. The labels of keys 30 and 31 share
// the middle; they part halfway.
constexpr Span kLabelStripY{217, 237};
constexpr Span kLabelStripX{10, 314};
constexpr int kLabelLeftEnd = 86;
constexpr int kLabelRightStart = 239;
constexpr int kLabelMiddle = 162;

struct KeyboardKey {
  int virtualKey;
  int16_t key;
};
constexpr std::array<KeyboardKey, 14> kKeyboard{{
    {37, 28},   // Left
    {100, 28},  // numeric pad 4
    {38, 25},   // Up
    {104, 25},  // numeric pad 8
    {39, 26},   // Right
    {102, 26},  // numeric pad 6
    {40, 1},    // Down
    {98, 1},    // numeric pad 2
    {65, 11},   // A
    {66, 21},   // B
    {112, 35},  // F1
    {113, 30},  // F2
    {114, 31},  // F3
    {115, 32},  // F4
}};

// Caption text ids of keys 1 to 35; key 23 differs by panel and 24 is unused.
constexpr std::array<TextId, 36> kKeyText{
    0,     18611, 18636, 18617, 18624, 18608, 18626, 18629, 18630, 18634, 18632, 18618,
    18625, 18627, 18628, 18633, 18631, 18623, 18619, 18620, 18621, 18622, 18635, 0,
    0,     18610, 18613, 18615, 18612, 18607, 18603, 18604, 18605, 18614, 18606, 18602,
};
constexpr int16_t kKey23 = 23;

// The pixels of an open range, clipped to `outer`.
std::pair<int, int> pixels(Span s, Span outer) {
  const int lo = (s.lo == -kOpen ? outer.lo : std::max(s.lo, outer.lo)) + 1;
  const int hi = (s.hi == kOpen ? outer.hi : std::min(s.hi, outer.hi)) - 1;
  return {lo, hi};
}

QRect areaOf(Span x, Span y, Span outerY) {
  const auto [x0, x1] = pixels(x, kAny);
  const auto [y0, y1] = pixels(y, outerY);
  return QRect(QPoint(x0, y0), QPoint(x1, y1));
}

}  // namespace

int16_t CntrlKeyFromFunctionRow(int x, int y) {
  if (!kFunctionRowY.holds(y)) return kNoKey;
  for (const Band& b : kFunctionRow) {
    if (b.y.holds(x)) return b.key;
  }
  return kNoKey;
}

int16_t CntrlKeyFromKeypad(int x, int y) {
  if (!kKeypadY.holds(y)) return kNoKey;
  for (const KeypadRow& row : kKeypad) {
    if (!row.x.holds(x) || !row.y.holds(y)) continue;
    for (const Band& b : row.bands) {
      if (b.key != kNoKey && b.y.holds(y)) return b.key;
    }
    return kNoKey;
  }
  return kNoKey;
}

int16_t CntrlKeyFromPoint(int x, int y) {
  int16_t key = CntrlKeyFromFunctionRow(x, y);
  if (key == kNoKey) key = CntrlKeyFromKeypad(x, y);
  if (key != kNoKey || !kLabelStripY.holds(y) || !kLabelStripX.holds(x)) return key;
  if (x < kLabelLeftEnd) return 35;
  if (x > kLabelRightStart) return 32;
  return x <= kLabelMiddle ? 30 : 31;
}

int16_t CntrlKeyFromKeyboard(int virtualKey) {
  for (const KeyboardKey& k : kKeyboard) {
    if (k.virtualKey == virtualKey) return k.key;
  }
  return kNoKey;
}

int VirtualKeyOf(const QKeyEvent& event) {
  constexpr int kVkLeft = 37;
  constexpr int kVkNumpad0 = 96;
  constexpr int kVkA = 65;
  constexpr int kVkF1 = 112;
  const int key = event.key();
  if (event.modifiers().testFlag(Qt::KeypadModifier) && key >= Qt::Key_0 && key <= Qt::Key_9)
    return kVkNumpad0 + (key - Qt::Key_0);
  if (key >= Qt::Key_Left && key <= Qt::Key_Down) return kVkLeft + (key - Qt::Key_Left);
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return kVkA + (key - Qt::Key_A);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return kVkF1 + (key - Qt::Key_F1);
  return 0;
}

TextId CntrlKeyTextId(int16_t key, bool tomo) {
  if (key == kKey23) return tomo ? control_text::kKey23Tomo : control_text::kKey23P5x;
  if (key < kFirstInstrumentKey || key > kLastInstrumentKey) return 0;
  return kKeyText[static_cast<std::size_t>(key)];
}

std::vector<KeyArea> CntrlKeyAreas() {
  std::vector<KeyArea> areas;
  for (const Band& b : kFunctionRow) areas.push_back({b.key, areaOf(b.y, kFunctionRowY, kAny)});
  for (std::size_t i = 0; i < kKeypad.size(); ++i) {
    const KeypadRow& row = kKeypad[i];
    const Span rowY{std::max(row.y.lo, kKeypadY.lo), std::min(row.y.hi, kKeypadY.hi)};
    // The first row takes every point of its x range, so the keys left of
    // it end where it begins.
    Span x = row.x;
    if (i > 0 && x.lo < kKeypad[0].x.lo) x.hi = std::min(x.hi, kKeypad[0].x.lo + 1);
    for (const Band& b : row.bands) {
      if (b.key != kNoKey) areas.push_back({b.key, areaOf(x, b.y, rowY)});
    }
  }
  return areas;
}

}  // namespace zk
