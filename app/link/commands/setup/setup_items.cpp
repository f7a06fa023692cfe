/*
 * Finds, reads and replaces items in a setup's byte stream, and derives names, dates and expected
 * sizes. InstrSetupFindItem is the one walker of the stream; the readers cut their bytes at the
 * offset it gives, and the replacing functions rebuild the stream around it. Names are
 * NUL-separated fields, which SetNameLines and SetSplitField locate, and for models other than the
 * R3x the date is read from those fields. A setup passed in stays unchanged; changes come back as
 * a copy.
 */
#include "link/commands/setup/setup_items.h"

#include <QDateTime>
#include <algorithm>

#include "link/commands/commands_text_ids.h"
#include "link/identity/identity.h"
#include "services/core/clock/clock.h"
#include "services/core/strings/text_helpers.h"
#include "services/core/strings/time_text.h"
#include "services/core/texts/lang.h"

namespace zk {
namespace {

constexpr int32_t kItemHead = 4;  // marker, id, 16-bit length
constexpr uint8_t kMarkerMore = 0x20;
constexpr int32_t kLargestItem = 0xFFFF;
constexpr QChar kNul(u'\0');
const QDateTime kR3xEpoch(QDate(1995, 1, 1), QTime(0, 0), Qt::UTC);
// A count of seconds beyond this lies past the year 9999: no date.
constexpr uint64_t kLargestR3xSeconds = 252'000'000'000ULL;

ByteArray slice(const ByteArray& bytes, int32_t start, int32_t count) {
  // Clamps instead of failing: a range past the end is cut short, and one that starts outside or
  // has no length gives no bytes.
  if (start < 0 || count <= 0 || start >= static_cast<int32_t>(bytes.size())) return {};
  const int32_t end = std::min<int32_t>(start + count, static_cast<int32_t>(bytes.size()));
  return ByteArray(bytes.begin() + start, bytes.begin() + end);
}

bool isR3x(InstrumentModel model) { return ModelFamilyOf(model) == ModelFamily::kR3x; }

// The setup documents name models 7 to 10 and 16 to 25 by the name item's
// whole data, the R3x by the data behind its time.
bool hasNameText(InstrumentModel model) {
  return ModelFamilyOf(model) == ModelFamily::kM4x || ModelFamilyOf(model) == ModelFamily::kP5x ||
         isR3x(model);
}

}  // namespace

int32_t InstrSetupFindItem(const ByteArray& setup, int16_t id, int32_t& length) {
  const int64_t size = static_cast<int64_t>(setup.size());
  int64_t offset = kSetupFirstItem;
  // A found item may have length 0 too, so callers tell a missing one by the -1.
  length = 0;
  while (offset + kItemHead <= size) {
    // The mask keeps the length between 0 and 65535, so the walk can only move forward.
    const int32_t n = GeneralBytesWordAt(setup, static_cast<int32_t>(offset + 2)) & 0xFFFF;
    // An item whose data or checksum lie past the end is not an item.
    if (offset + kItemHead + n + 1 > size) return -1;
    if (setup[static_cast<std::size_t>(offset + 1)] == static_cast<uint8_t>(id)) {
      length = n;
      return static_cast<int32_t>(offset);
    }
    // Tested after the id, so that an item without the 0x20 marker ends the walk but can still be
    // found itself.
    if (setup[static_cast<std::size_t>(offset)] != kMarkerMore) return -1;
    // An item with 3 data bytes takes 4 + 3 + 1 = 8 bytes, the last being its checksum.
    offset += n + kItemHead + 1;
  }
  return -1;
}

ByteArray InstrSetupItem(const ByteArray& setup, int16_t id) {
  int32_t length = 0;
  const int32_t offset = InstrSetupFindItem(setup, id, length);
  return offset < 0 ? ByteArray{} : slice(setup, offset + kItemHead, length);
}

ByteArray InstrSetupItemTail(const ByteArray& setup, int16_t id) {
  int32_t length = 0;
  const int32_t offset = InstrSetupFindItem(setup, id, length);
  // Data no longer than the time gives a count of 0 or less, for which slice returns nothing.
  return offset < 0 ? ByteArray{} : slice(setup, offset + kItemHead + kR3xTimeBytes, length - kR3xTimeBytes);
}

ByteArray InstrSetupItem130Head(const ByteArray& setup) {
  return slice(InstrSetupItem(setup, kItemName), 0, kR3xTimeBytes);
}

QString InstrSetupName(const ByteArray& setup, InstrumentModel model, bool& found) {
  found = false;
  if (!hasNameText(model)) return {};
  int32_t length = 0;
  found = InstrSetupFindItem(setup, kItemName, length) >= 0;
  if (!found) return {};
  const ByteArray data =
      isR3x(model) ? InstrSetupItemTail(setup, kItemName) : InstrSetupItem(setup, kItemName);
  return SetFilterName(GeneralBytesToStr(data));
}

double InstrSetupDate(const ByteArray& setup, InstrumentModel model) {
  // An R3x setup without its time, like any other without a date, is dated
  // when it is read.
  double result = ClockDayNumber(ClockNow());
  if (isR3x(model)) {
    int32_t length = 0;
    if (InstrSetupFindItem(setup, kItemName, length) >= 0) result = InstrSetupTimeR3x(setup, kItemName);
    return result;
  }
  const ByteArray order = InstrSetupItem(setup, kItemDateOrder);
  int32_t length = 0;
  // Asked separately, because an empty result from InstrSetupItem does not say whether the item
  // exists.
  if (InstrSetupFindItem(setup, kItemDateOrder, length) < 0) return result;
  bool found = false;
  const QString name = InstrSetupName(setup, model, found);
  if (!found) return result;
  const int16_t k = SetNameLines(model);
  // With SetNameLines at 1, the date is field 2 and the time field 3.
  QString dateLine = SetSplitField(static_cast<int16_t>(k + 1), name, kNul);
  const QString timeLine = SetSplitField(static_cast<int16_t>(k + 2), name, kNul);
  if (dateLine.isEmpty() || timeLine.isEmpty()) return result;
  const uint8_t first = GeneralBytesAt(order, 0);
  // Byte 0 becomes order 1, byte 1 becomes 2 and any other 0; 2 is also the order
  // InstrSetupTimeR3x passes with its month/day/year text.
  const int16_t parserOrder = first == 0 ? 1 : first == 1 ? 2 : 0;
  return StringsParseDate(dateLine, timeLine, parserOrder);
}

double InstrSetupTimeR3x(const ByteArray& setup, int16_t id) {
  const ByteArray data = InstrSetupItem(setup, id);
  if (data.size() < std::size_t(kR3xTimeBytes)) return 0;
  uint64_t seconds = 0;
  // The lowest byte comes first: hex 10 0E followed by zeros is 0x0E10, or 3600 seconds, one hour
  // into 1995.
  for (int i = kR3xTimeBytes - 1; i >= 0; --i) seconds = seconds << 8 | data[std::size_t(i)];
  if (seconds > kLargestR3xSeconds) return 0;
  const QDateTime t = kR3xEpoch.addSecs(static_cast<qint64>(seconds));
  if (!t.isValid()) return 0;
  // Through the same reader as every other date, so it passes its checks.
  QString dateText =
      QStringLiteral("%1/%2/%3").arg(t.date().month()).arg(t.date().day()).arg(t.date().year());
  const QString timeText =
      QStringLiteral("%1:%2:%3").arg(t.time().hour()).arg(t.time().minute()).arg(t.time().second());
  return StringsParseDate(dateText, timeText, 2);
}

// The lead goes in front of the text and counts in length and checksum. In an R3x name item that
// place holds the time, which InstrSetupItem130Head returns.
ByteArray InstrSetupReplaceTextKeep(const ByteArray& setup, int16_t id, const QString& text,
                                    const ByteArray& lead) {
  int32_t oldLength = 0;
  const int32_t offset = InstrSetupFindItem(setup, id, oldLength);
  ByteArray data = lead;
  const ByteArray textBytes = GeneralStrToBytes(text);
  data.insert(data.end(), textBytes.begin(), textBytes.end());
  // A longer text would wrap the item's length and corrupt the setup that
  // goes to the instrument.
  if (offset < 0 || data.size() > std::size_t(kLargestItem)) return setup;
  // Marker and id are kept, length and checksum made anew. For an item at offset 10 whose 5 data
  // bytes give way to 65 and 66, this copies 12 bytes, then 0, 2, 65, 66 and the sum 131 follow,
  // and the copy goes on from old offset 20.
  ByteArray out(setup.begin(), setup.begin() + offset + 2);
  out.push_back(static_cast<uint8_t>(data.size() >> 8));
  out.push_back(static_cast<uint8_t>(data.size() & 0xFF));
  unsigned sum = 0;
  for (uint8_t b : data) sum += b;
  out.insert(out.end(), data.begin(), data.end());
  out.push_back(static_cast<uint8_t>(sum & 0xFF));
  out.insert(out.end(), setup.begin() + offset + oldLength + kItemHead + 1, setup.end());
  return out;
}

ByteArray InstrSetupReplaceText(const ByteArray& setup, int16_t id, const QString& text) {
  return InstrSetupReplaceTextKeep(setup, id, text, {});
}

QString InstrSetupMergeName(const ByteArray& setup, InstrumentModel model, const QString& name) {
  bool found = false;
  const QString own = InstrSetupName(setup, model, found);
  if (!found) return {};
  QString merged = name;
  // The closing NUL keeps the first field taken over from running into the given name.
  if (!merged.isEmpty() && !merged.endsWith(kNul)) merged += kNul;
  const int16_t a = StringsCountParts(merged, kNul);
  const int16_t b = StringsCountParts(own, kNul);
  // Fields beyond those given come from the setup's own name, so its date and time lines can
  // outlive a new name.
  for (int16_t field = a; field < b; ++field) merged += SetSplitField(field, own, kNul) + kNul;
  return merged;
}

QString InstrSetupMergeName2(const ByteArray& setup, InstrumentModel model, const QString& name) {
  return InstrSetupMergeName(setup, model, name);
}

ByteArray InstrSetupWithName(const ByteArray& setup, InstrumentModel model, const QString& name) {
  return InstrSetupReplaceText(setup, kItemName, InstrSetupMergeName(setup, model, name));
}

int16_t InstrSetupSize(InstrumentModel model) {
  switch (ModelFamilyOf(model)) {
    case ModelFamily::kM4x:
      return 263;
    case ModelFamily::kP5x:
    case ModelFamily::kR3x:
      return InstrIsP5xFirstGen(model) ? 371 : 413;
    default:
      return 0;
  }
}

int32_t InstrSetupsTotalSize(InstrumentModel model, const std::array<bool, kSetupMemories>& chosen) {
  const auto count = std::count(chosen.begin(), chosen.end(), true);
  return static_cast<int32_t>(count) * InstrSetupSize(model);
}

int32_t InstrSetupDocsBytes(const std::array<SetupSendEntry, kSetupSendEntries>& sendList,
                            const std::function<int32_t(int16_t window)>& bytesOf) {
  int32_t total = 0;
  for (const SetupSendEntry& e : sendList) {
    if (e.chosen) total += bytesOf(e.window);
  }
  return total;
}

// The number of fields before the date line; 0 puts the date in field 1 and the time in field 2.
int16_t SetNameLines(InstrumentModel model) {
  switch (model) {
    case InstrumentModel::kM41:
    case InstrumentModel::kM42:
      return 6;
    case InstrumentModel::kM43:
    case InstrumentModel::kR31C:
    case InstrumentModel::kR32C:
      return 1;
    default:
      return InstrIsNewGeneration(model) && ModelFamilyOf(model) == ModelFamily::kP5x ? 4 : 0;
  }
}

QString SetSplitField(int16_t n, const QString& text, QChar separator) {
  // After a CR two characters are skipped, so that the LF of a CR LF pair does not start the next
  // field. A text ending in a bare CR puts the start one past the end, hence the clamp below.
  const int skip = separator == QChar(u'\r') ? 2 : 1;
  qsizetype start = 0;
  // A number of 0 or below asks for the last field, as one beyond the last.
  const bool last = n <= 0;
  // For a, b and c between separators, 2 gives b, while 0 and 9 both give c.
  for (qsizetype field = 1; last || field < n; ++field) {
    const qsizetype at = text.indexOf(separator, start);
    if (at < 0) break;
    start = at + skip;
  }
  // Beyond the last field, the last.
  if (start > text.size()) start = text.size();
  qsizetype end = text.indexOf(separator, start);
  if (end < 0) end = text.size();
  return text.mid(start, end - start);
}

QString SetFilterName(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    // NUL stays because it separates the fields that SetSplitField looks for. Codes 91 to 96 drop
    // out along with the other controls and everything above 122, so A_1 becomes A1.
    if (u == 0 || (u >= 32 && u <= 90) || (u >= 97 && u <= 122)) out += c;
  }
  return out;
}

QString SetMemoryCaption(int16_t memory) {
  if (memory == 0) return LangText(commands_text::kActualSetup);
  return LangText1(commands_text::kSetupNumbered, QString::number(memory));
}

}  // namespace zk
