// The byte forms of the reading log: its tags, the width in which a level is
// written, and the value texts, which always carry "." as the decimal point
// whatever the user's separator, so a log written under one locale restores
// under another.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace zk {

enum class ZkrTag : uint8_t {
  kXStep = 1,
  kYStep = 2,
  kShift = 3,
  kDivide = 4,
  kXStart = 5,
  kYOffset = 6,
  kDate = 7,
  kEnd = 8,
  kCycleStart = 9,
  kLevel1 = 11,
  kLevel4 = 14,
  kRepeat = 15,
  kName = 16,
  kYUnit = 17,
  kXDigits = 18,
  kYDigits = 19,
  kMultiply = 20,
  // The value of the next level record, as read from the instrument.
  kValue = 21,
};

// "ZK.ZKR " and its zero byte, then the two version bytes.
inline constexpr char kZkrMagic[] = "ZK.ZKR ";
inline constexpr int kZkrVersion = 1;
// A text longer than this is not a name or a unit: reading it stops there.
inline constexpr int kZkrMaxText = 4096;

// 1 to 4: the fewest bytes that hold the level as a signed number.
int16_t ZkrLevelWidth(int32_t level);
// The value with no decimals for an exponent of 0 or above (or unset), else
// with exactly -exponent of them; "." as the point, no grouping.
QByteArray ZkrValueText(double value, int16_t exponent);
// The leading number of a value text with "." as the point; 0 when none.
double ZkrValueOf(const QByteArray& text);

// A record's date as the log writes it: "yyyy/mm/dd" and "hh:mm:ss".
struct ZkrDateTexts {
  QByteArray date;
  QByteArray time;
};
ZkrDateTexts ZkrDateTextsOf(double dayNumber);

}  // namespace zk
