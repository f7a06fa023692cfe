/*
 * Turns what the instrument reports about its readings into consecutive entries of the reading
 * table. MetQueryReadings chooses the path by model: the M41 is asked reading by reading, the
 * other supported models with one query for all. Both paths fill the same slot array, and
 * MetDecodeSlots then decodes the filled slots in order. For the P5x and R3x that decoding depends
 * on the mode in meterState(), which MetCheckLink stores, so the mode must be up to date before a
 * query.
 */
#include "meter/query/reading_query.h"

#include <algorithm>

#include "link/comm/comm_layer.h"
#include "link/comm/line_watch.h"
#include "link/comm/link_state.h"
#include "link/commands/link_run_state.h"
#include "link/commands/meter/meter_commands.h"
#include "link/commands/meter/meter_range.h"
#include "link/commands/setup/setup_items.h"
#include "link/commands/status/status_commands.h"
#include "link/commands/status/status_reply.h"
#include "link/identity/identity.h"
#include "meter/data/meter_text_ids.h"
#include "meter/data/reading_slots.h"
#include "meter/data/value_kinds.h"
#include "meter/data/value_normalize.h"
#include "meter/data/value_numbers.h"
#include "meter/hooks/meter_hooks.h"
#include "meter/labels/m4x_labels.h"
#include "meter/labels/p5x_labels.h"
#include "services/core/general/bytes.h"
#include "services/core/instrument/instrument_model.h"
#include "services/core/strings/number_text.h"
#include "services/core/texts/lang.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/status/ready_state.h"

namespace zk {
namespace {

// Setup items that describe the main readings of the M41 below firmware 2.0.
constexpr int16_t kItemFunctionA = 12;
constexpr int16_t kItemFunctionB = 22;
constexpr int16_t kItemRelative = 31;
// Masks for byte 0 of item 31, one bit for each input: a byte of 8 flags reading 11 and leaves 21
// plain, 4 does the reverse, and 12 flags both.
constexpr uint8_t kRelativeA = 8;
constexpr uint8_t kRelativeB = 4;
constexpr int16_t kLastSingleReading = 28;

bool isM4x(InstrumentModel m) { return ModelFamilyOf(m) == ModelFamily::kM4x; }

// Function and unit of a main reading of the M41 from its input's function
// item: the sub readings 12 and 22 from bytes 3 and 4, the others from bytes
// 0 and 1; the relative flag of readings 11 and 21 from item 31.
ReadingGroup singleReadingCodes(int16_t id) {
  // The codes come from the setup held in the link run state, because a single query's reply is
  // used only for its value text and validity.
  const ByteArray& setup = linkRunState().actualSetup;
  const ByteArray item = InstrSetupItem(setup, id < 20 ? kItemFunctionA : kItemFunctionB);
  const bool sub = id == 12 || id == 22;
  ReadingGroup g;
  g.readingId = id;
  g.function = GeneralBytesAt(item, sub ? 3 : 0);
  g.unit = GeneralBytesAt(item, sub ? 4 : 1);
  if (id == 11 || id == 21) {
    const uint8_t relative = GeneralBytesAt(InstrSetupItem(setup, kItemRelative), 0);
    if ((relative & (id == 11 ? kRelativeA : kRelativeB)) != 0) g.flag = 1;
  }
  return g;
}

// Strips the whole run of trailing CR and LF in whatever order they come; line ends inside the
// text stay.
QString withoutLineEnd(const ByteArray& reply) {
  QString text = GeneralBytesToStr(reply);
  while (text.endsWith(u'\r') || text.endsWith(u'\n')) text.chop(1);
  return text;
}

// The M41 below firmware 2.0 is asked one reading at a time.
ReadingSlots querySingleReadings(bool script) {
  ReadingSlots bySlot;
  for (int16_t n = 1; n <= kLastSingleReading; ++n) {
    const int16_t slot = MetReadingSlot(n, script);
    // Tested before the query, so a reading without a place in this path costs no exchange with
    // the instrument.
    if (slot > kLastSingleQuerySlot) continue;
    ByteArray reply;
    const LinkError e = InstrQueryReading(n, reply, false);
    SlotReading s;
    s.group = singleReadingCodes(n);
    // A failed query, or a reply of at most one byte, still fills the slot but marks it not valid.
    // The loop goes on, so one failure does not lose the readings after it.
    s.group.valid = e == kLinkOk && reply.size() > 1 ? 1 : 0;
    if (s.group.valid != 0) s.keptValue = withoutLineEnd(reply);
    bySlot[std::size_t(slot - 1)] = s;
  }
  return bySlot;
}

void decodeM4x(ReadingRecord& r, const SlotReading& s, bool m43, bool script) {
  const ReadingGroup& g = s.group;
  r.present = true;
  r.readingId = g.readingId;
  r.selectable = m43 ? MetSelectableM43(g.readingId) : MetSelectableM4x(g.readingId);
  r.valid = g.valid == 1;
  const ReadingCodes codes{g.input, g.unit, g.function, g.flag};
  if (m43) {
    MetDecodeM43(r, codes);
  } else {
    MetDecodeM4x(r, codes);
  }
  r.resolutionExp = MetReplyResolution(g.numberText);
  // The kept text becomes the record's value only while a script command runs; otherwise it is
  // dropped here.
  if (script) MetTakeValue(r, s.keptValue);
}

// False when the family's label table does not offer the reading.
bool decodeP5x(ReadingRecord& r, const ReadingGroup& g, int16_t mode) {
  // The label is looked up before the record is touched, so a rejected reading leaves the entry
  // free for the next slot.
  const TextId labelId = MetLabelIdP5x(mode, g.readingId, g.function, g.unit);
  if (labelId <= 0) return false;
  r.present = true;
  r.valid = g.valid == 1;
  r.selectable = mode == 3 ? r.valid : MetSelectableP5x(mode, g.readingId);
  r.label = LangText(labelId);
  r.readingId = g.readingId;
  MetPrefixP5x(r, mode, labelId, g.input, g.unit);
  r.reach = MetReachP5x(g.readingId, g.function, g.unit);
  r.resolutionExp = MetReplyResolution(g.numberText);
  return true;
}

}  // namespace

// For a model outside the M4x family the ranges in meterState() keep what they held.
bool MetReadRanges() {
  if (!isM4x(linkState().model)) return false;
  MeterState& m = meterState();
  for (int16_t input = 0; input < 2; ++input) {
    MeterRange range;
    InstrMeterRangeFromSetup(input, range);
    m.inputs[std::size_t(input)] = InputRange{range.step, range.second, range.unit, range.autoRange};
  }
  m.rangeLow = kRangeLow;
  m.rangeHigh = kRangeHigh;
  return true;
}

bool MetCheckLink() {
  const int16_t mode = InstrCurrentMode();
  // Stored before the model is examined, so the current mode changes even when the result is
  // false.
  meterState().currentMode = mode;
  const InstrumentModel model = linkState().model;
  if (IsP5xOrR3x(model)) return mode != kModeUnknown;
  if (isM4x(model)) return MetReadRanges();
  // Shown only when a mode was recognised; with an unknown mode the function returns false without
  // a message of its own.
  if (mode != kModeUnknown) MsgShowById(meter_text::kNotFromThisModel);
  return false;
}

int16_t MetReplyResolution(const QString& numberText) {
  if (MetSpecialMark(numberText) != 0) return 0;
  // No digit of a double lies beyond these decades.
  constexpr int32_t kLowest = -324;
  constexpr int32_t kHighest = 308;
  // The instrument writes the digits its display shows, so a zero it writes
  // is one of them: "-250.0E-03" resolves 0.1 mV, not the 10 mV of its last
  // digit other than 0.
  const QStringView text = QStringView(numberText).trimmed();
  const qsizetype e = text.indexOf(u'E', 0, Qt::CaseInsensitive);
  const QStringView mantissa = e < 0 ? text : text.left(e);
  // Without an E the exponent is 0, so "12.50" gives 0 - 2 = -2, while "3E2" has no point and
  // gives 2 - 0 = 2.
  const int32_t exponent = e < 0 ? 0 : MetBoundedInteger(text.mid(e + 1));
  int32_t decimals = 0;
  const qsizetype point = mantissa.indexOf(u'.');
  if (point >= 0) {
    for (qsizetype at = point + 1; at < mantissa.size() && isAsciiDigit(mantissa[at]); ++at) ++decimals;
  }
  return static_cast<int16_t>(std::clamp(exponent - decimals, kLowest, kHighest));
}

ReadingSlots MetSlotsOfReply(const ByteArray& reply) {
  // Outside the M4x the first group takes slot 1, the second slot 2 and so on, and the script flag
  // has no influence.
  const bool byNumber = isM4x(linkState().model);
  const bool script = meterHooks().scriptCommandRunning();
  ReadingSlots bySlot;
  const std::vector<ReadingGroup> groups = InstrParseReadings(reply);
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const int16_t slot = byNumber ? MetReadingSlot(groups[i].readingId, script) : int16_t(i + 1);
    bySlot[std::size_t(slot - 1)] = SlotReading{groups[i], QString()};
  }
  return bySlot;
}

void MetDecodeSlots(const ReadingSlots& bySlot) {
  const InstrumentModel model = linkState().model;
  const bool script = meterHooks().scriptCommandRunning();
  const int16_t mode = meterState().currentMode;
  // Advances only after a successful decode, which keeps the table free of gaps: with slots 1, 2
  // and 4 filled and slot 2 rejected, entries 1 and 2 hold slots 1 and 4. Entries after the last
  // one filled are not touched here.
  int16_t entry = 0;
  for (const std::optional<SlotReading>& s : bySlot) {
    if (!s) continue;
    ReadingRecord& r = MetReading(int16_t(entry + 1));
    if (isM4x(model)) {
      decodeM4x(r, *s, model == InstrumentModel::kM43, script);
    } else if (!decodeP5x(r, s->group, mode)) {
      continue;
    }
    ++entry;
  }
}

bool MetQueryReadings() {
  // The query is chosen by this type, but decoding goes by linkState().model, so the two must
  // agree on the family.
  const InstrumentModel type = InstrFileType();
  if (type == InstrumentModel::kM41) {
    MetDecodeSlots(querySingleReadings(meterHooks().scriptCommandRunning()));
    // True even if single queries failed; those readings are just marked not valid.
    return true;
  }
  if (type != InstrumentModel::kM42 && type != InstrumentModel::kM41Firmware2 &&
      type != InstrumentModel::kM43 && !IsP5xOrR3x(type))
    return true;
  const ByteArray reply = InstrQueryAllReadings();
  // Checked before decoding, so the reply of a failed query does not reach the table.
  if (CommCheckError() != kLinkOk) {
    InstrReportLinkError();
    StatClearMessage();
    return false;
  }
  MetDecodeSlots(MetSlotsOfReply(reply));
  return true;
}

}  // namespace zk
