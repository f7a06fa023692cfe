#include "meter/restore/log_reader.h"

#include <QByteArray>
#include <algorithm>
#include <chrono>
#include <cmath>

#include "link/helpers/link_helpers.h"
#include "meter/data/logging_state.h"
#include "meter/log/reading_log_codec.h"
#include "meter/trend/trend_levels.h"
#include "meter/trend/trend_trace.h"
#include "services/core/binding/zkbase_exports.h"
#include "services/core/binding/zksignal_exports.h"
#include "services/core/texts/ansi_text.h"
#include "waveform/waveform_access.h"

namespace zk {
namespace {

constexpr int16_t kFailed = 1;
// How long reading goes on between two runs of the pump: often enough for
// Stop and the progress bar, rarely enough that a log of many records (or
// of bytes that are no record at all) is not read at the event loop's pace.
constexpr std::chrono::milliseconds kPumpEvery{20};

int32_t getByte(ZkrSource& in) {
  if (in.pending != 0) return -1;
  int16_t error = 0;
  const int16_t c = libzkbase::ZkrGetC(in.descriptor, &error);
  if (c < 0) {
    in.pending = kFailed;
    return -1;
  }
  in.progress(1);
  return c;
}

int32_t getNumber(ZkrSource& in, int16_t width) {
  if (in.pending != 0) return 0;
  int16_t error = 0;
  int32_t value = 0;
  if (libzkbase::ZkrGetL(in.descriptor, width, &value, &error) != 0) {
    in.pending = kFailed;
    return 0;
  }
  in.progress(width);
  return value;
}

// Up to the zero byte; a text longer than any name or value is damage, and
// reading stops as at a cut record.
QByteArray getText(ZkrSource& in) {
  QByteArray text;
  for (;;) {
    const int32_t c = getByte(in);
    if (c <= 0) return text;
    if (text.size() >= kZkrMaxText) {
      in.pending = kFailed;
      return text;
    }
    text.append(static_cast<char>(c));
  }
}

double getValue(ZkrSource& in) {
  const QByteArray text = getText(in);
  return in.pending != 0 ? 0.0 : ZkrValueOf(text);
}

// The record of reading i, null for an index beyond the readings.
WvRecord* target(std::span<WvRecord* const> records, int32_t i) {
  return i >= 0 && static_cast<size_t>(i) < records.size() ? records[static_cast<size_t>(i)] : nullptr;
}

void setXStep(std::span<WvRecord* const> records, double step) {
  // A step of 0 or less would leave every X scale without a size.
  if (!(step > 0) || !std::isfinite(step)) step = 1;
  for (WvRecord* rec : records) {
    if (rec == nullptr) continue;
    WavRegSetXResolution(InstrFormatExp(step), *rec);
    rec->xPerDiv = MetXPerDiv(rec->xPerPoint);
  }
}

// Levels the record may still take before its trace is full.
int64_t room(const WvRecord& rec) {
  return int64_t{loggingState().maxLevels} - std::max(rec.curves[0].count, 0);
}

// Appends up to `count` levels, never beyond what a trace holds; false when
// memory ran out.
bool appendLevels(WvRecord* rec, int32_t level, int64_t count) {
  if (rec == nullptr) return true;
  count = std::min(count, room(*rec));
  if (count <= 0) return true;
  return MetTraceAppendLevels(*rec, level, static_cast<int32_t>(count)) > 0;
}

}  // namespace

bool ZkrReadSignature(ZkrSource& in) {
  const QByteArray magic = getText(in);
  const int32_t a = getByte(in);
  const int32_t b = getByte(in);
  return in.pending == 0 && magic == QByteArray(kZkrMagic) && a == kZkrVersion && b == kZkrVersion;
}

ZkrHeader ZkrReadCounts(ZkrSource& in) {
  ZkrHeader h;
  const int32_t n = getByte(in);
  const int32_t layout = getByte(in);
  if (in.pending != 0) return h;
  h.count = static_cast<int16_t>(n);
  h.oneWindow = layout == 1;
  return h;
}

void ZkrReadRecords(ZkrSource& in, std::span<WvRecord* const> records, const std::function<void()>& pump,
                    const std::function<bool()>& stopAsked) {
  const int32_t n = static_cast<int32_t>(records.size());
  if (n == 0) return;
  int32_t current = 0;
  auto pumped = std::chrono::steady_clock::now();
  for (;;) {
    const int32_t tag = getByte(in);
    if (in.pending != 0 || tag == static_cast<int32_t>(ZkrTag::kEnd)) return;
    bool cycled = false;
    switch (static_cast<ZkrTag>(tag)) {
      case ZkrTag::kXStep: {
        const double v = getValue(in);
        if (in.pending == 0) setXStep(records, v);
        break;
      }
      case ZkrTag::kXStart: {
        const double v = getValue(in);
        if (in.pending != 0) break;
        for (WvRecord* rec : records) {
          if (rec != nullptr) rec->xStart = v;
        }
        break;
      }
      case ZkrTag::kXDigits: {
        const int32_t e = getNumber(in, 2);
        if (in.pending != 0) break;
        for (WvRecord* rec : records) {
          if (rec != nullptr) rec->xLeadExp = static_cast<int16_t>(e);
        }
        break;
      }
      case ZkrTag::kYStep:
      case ZkrTag::kYOffset: {
        WvRecord* rec = target(records, getByte(in));
        const double v = getValue(in);
        if (in.pending != 0 || rec == nullptr) break;
        if (tag == static_cast<int32_t>(ZkrTag::kYOffset)) {
          rec->yOffset = v;
        } else if (v > 0) {
          rec->yPerLevel = v;
        }
        break;
      }
      case ZkrTag::kShift: {
        WvRecord* rec = target(records, getByte(in));
        const int32_t delta = getNumber(in, 4);
        if (in.pending != 0 || rec == nullptr) break;
        libzksignal::WvLvlsAdd(rec->curves, delta);
        MetTraceShiftLevels(delta, *rec);
        break;
      }
      case ZkrTag::kDivide: {
        WvRecord* rec = target(records, getByte(in));
        const int32_t divisor = getNumber(in, 4);
        if (in.pending != 0 || rec == nullptr) break;
        MetDivideTraceLevels(rec->curves, divisor);
        libzksignal::WvLvlMinMax(rec);
        break;
      }
      case ZkrTag::kMultiply: {
        WvRecord* rec = target(records, getByte(in));
        const int32_t factor = getNumber(in, 4);
        if (in.pending != 0 || rec == nullptr) break;
        MetMultiplyTraceLevels(rec->curves, factor);
        libzksignal::WvLvlMinMax(rec);
        break;
      }
      case ZkrTag::kDate: {
        WvRecord* rec = target(records, getByte(in));
        const QByteArray date = getText(in);
        const QByteArray time = getText(in);
        if (in.pending != 0 || rec == nullptr) break;
        rec->date = libzkbase::GenStrToDate(date.constData(), time.constData());
        break;
      }
      case ZkrTag::kCycleStart:
        current = 0;
        break;
      case ZkrTag::kRepeat: {
        const int32_t count = getNumber(in, 4);
        if (in.pending != 0) break;
        WvRecord* rec = target(records, current);
        // Logging gaps a trace at most up to its cap, so a repeat that
        // claims more is damage: reading stops as at a cut record, and
        // no trace is filled with gaps that were never logged.
        if (rec != nullptr && count > room(*rec)) {
          in.pending = kFailed;
          break;
        }
        if (!appendLevels(rec, WV_LEVEL_NOT_MEASURED, count)) return;
        break;
      }
      case ZkrTag::kName:
      case ZkrTag::kYUnit: {
        WvRecord* rec = target(records, getByte(in));
        const QByteArray text = getText(in);
        if (in.pending != 0 || rec == nullptr) break;
        const QString value = fromAnsi(std::string_view(text.constData(), static_cast<size_t>(text.size())));
        WvTextSet(tag == static_cast<int32_t>(ZkrTag::kName) ? rec->name : rec->yUnit, value);
        break;
      }
      case ZkrTag::kYDigits: {
        WvRecord* rec = target(records, getByte(in));
        const int32_t e = getNumber(in, 2);
        if (in.pending != 0 || rec == nullptr) break;
        rec->yLeadExp = static_cast<int16_t>(e);
        break;
      }
      default:
        if (tag >= static_cast<int32_t>(ZkrTag::kLevel1) && tag <= static_cast<int32_t>(ZkrTag::kLevel4)) {
          const int32_t level =
              getNumber(in, static_cast<int16_t>(tag - static_cast<int32_t>(ZkrTag::kLevel1) + 1));
          if (in.pending != 0) break;
          if (!appendLevels(target(records, current), level, 1)) return;
          current = (current + 1) % n;
          cycled = current == 0;
        }
        break;
    }
    if (in.pending != 0) return;
    if (const auto now = std::chrono::steady_clock::now(); now - pumped >= kPumpEvery) {
      pump();
      pumped = now;
    }
    if (cycled) {
      const WvRecord* first = records[0];
      if ((first != nullptr && first->curves[0].count >= loggingState().maxLevels) || stopAsked()) return;
    }
  }
}

}  // namespace zk
