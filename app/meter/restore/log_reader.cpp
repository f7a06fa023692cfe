#include "meter/restore/log_reader.h"

#include <QByteArray>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <vector>

#include "link/helpers/link_helpers.h"
#include "meter/data/logging_state.h"
#include "meter/log/reading_log_codec.h"
#include "meter/trend/trend_levels.h"
#include "meter/trend/trend_trace.h"
#include "services/core/binding/zkbase_exports.h"
#include "services/core/binding/zksignal_exports.h"
#include "services/core/texts/ansi_text.h"
#include "waveform/data/level_generation.h"
#include "waveform/data/point_values.h"
#include "waveform/waveform_access.h"

namespace zk {
namespace {

constexpr int16_t kFailed = 1;
constexpr int32_t kNotMeasured = WV_LEVEL_NOT_MEASURED;
// The edges of the ordinary levels, where adding to a level stops.
constexpr int32_t kLowestLevel = WV_LEVEL_UNDERLOAD + 1;
constexpr int32_t kHighestLevel = WV_LEVEL_OVERLOAD - 1;
// The largest power of ten a divide or multiply record's four bytes hold.
constexpr int32_t kMostDecadesPerRecord = 9;
// The decades by which a trace's step coarsens in all, less those by which
// it refines. Its step starts no finer than 10^-18, the finest digit a
// reading is written to, and grows only as far as a value needs: a value
// is measured only below 10^18 (beyond every prefix it is not), the
// instrument's marks (9.9E37 and the like) lie below 10^38, and 16383
// levels span even those at a step of 10^35. So no run coarsens a trace by
// 53 decades or more on balance; the rest is room.
constexpr int32_t kMostDecadesATraceCoarsens = 64;
// The decades a trace's step moves in all, coarsening and refining. A step
// refines only while every level, the farthest included, still fits at the
// finer step, and coarsens only for a value that does not fit; the levels'
// extremes stay with the trace, so a step that coarsened for a far value
// refines again only as far as that value allows. The step thus goes down
// to the finest digit and up to the coarsest value, about as far again,
// and does not swing back and forth without end; twice the bound on
// balance is room for that.
constexpr int32_t kMostDecadesAStepMoves = 2 * kMostDecadesATraceCoarsens;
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

// A shift (a recentring) adds to every level of its trace. Added at once,
// a log of many shifts after many levels would cost levels times shifts;
// so each shift is noted with the count of levels it reaches, and the
// noted shifts are added in one pass when a divide or a multiply needs the
// levels and when reading ends. The sums are those adding at once gives, as no shift
// is followed that would take a level past the ordinary range, where
// adding stops: the writer recentres a trace only while its levels stay
// far inside that range, so such a shift is damage and reading stops there.
struct NotedShift {
  int32_t levels = 0;  // the levels there were when it came
  int64_t delta = 0;
};

// What a reading's trace is owed while its log is read.
struct TraceReplay {
  std::vector<NotedShift> shifts;
  int32_t coarsened = 0;  // decades divided less those multiplied
  int32_t moved = 0;      // decades divided and multiplied
  // The value of the next level as read from the instrument, and whether
  // the log keeps values for this trace at all (a log of levels only
  // leaves the points without, and the trace shows its levels).
  std::optional<WavDecimal> value;
  bool keepsValues = false;
};

// The points a record took from `before` on keep the value noted for the
// last of them, the others none.
void noteValues(TraceReplay& replay, const WvRecord* rec, int32_t before, int32_t level) {
  if (rec == nullptr || !replay.keepsValues) return;
  const int32_t after = std::max(rec->curves[0].count, 0);
  if (after > before + 1) WavPointValuesClear(*rec, before, after - before - 1);
  if (after > before)
    WavPointValueSet(*rec, after - 1, WvLevelIsOrdinary(level) ? replay.value : std::nullopt);
  replay.value.reset();
}

int32_t countOf(const WvRecord* rec) { return rec == nullptr ? 0 : std::max(rec->curves[0].count, 0); }

// Whether adding `delta` keeps the trace's ordinary levels within their
// range; its extremes are kept as they would be after adding at once.
bool shiftFits(const WvRecord& rec, int64_t delta) {
  if (!WvLevelIsOrdinary(rec.maxValidLevel) || !WvLevelIsOrdinary(rec.minValidLevel)) return true;
  return rec.maxValidLevel + delta <= kHighestLevel && rec.minValidLevel + delta >= kLowestLevel;
}

void noteShift(TraceReplay& replay, const WvRecord& rec, int64_t delta) {
  const int32_t levels = std::max(rec.curves[0].count, 0);
  if (levels == 0 || delta == 0) return;
  if (!replay.shifts.empty() && replay.shifts.back().levels == levels) {
    replay.shifts.back().delta += delta;
  } else {
    replay.shifts.push_back({levels, delta});
  }
}

// The noted shifts added to the trace's levels, all in its first curve:
// level k takes every shift that came when more than k levels were there.
void addNotedShifts(TraceReplay& replay, WvRecord& rec) {
  if (replay.shifts.empty()) return;
  WvCurve& curve = rec.curves[0];
  WavLevelsRewritten(curve);
  const int64_t held =
      curve.levelArray == 0 ? 0 : libzkbase::MemSize(curve.levelArray) / int64_t{sizeof(int32_t)};
  const int64_t n = std::min<int64_t>(std::max(curve.count, 0), held);
  auto* levels = n > 0 ? static_cast<int32_t*>(libzkbase::GenElemsLock(&curve.levelArray)) : nullptr;
  if (levels != nullptr) {
    auto next = replay.shifts.rbegin();
    int64_t sum = 0;
    for (int64_t k = n - 1; k >= 0; --k) {
      for (; next != replay.shifts.rend() && next->levels > k; ++next) sum += next->delta;
      if (sum != 0 && WvLevelIsOrdinary(levels[k]))
        levels[k] = static_cast<int32_t>(std::clamp<int64_t>(levels[k] + sum, kLowestLevel, kHighestLevel));
    }
    libzkbase::GenElemsUnlock(&curve.levelArray);
  }
  replay.shifts.clear();
}

// The replays of the readings' traces; whatever ends reading, each trace
// is left with its noted shifts added.
struct Replays {
  explicit Replays(std::span<WvRecord* const> r) : records(r), traces(r.size()) {}
  Replays(const Replays&) = delete;
  Replays& operator=(const Replays&) = delete;
  ~Replays() {
    for (size_t i = 0; i < records.size(); ++i) {
      if (records[i] != nullptr) addNotedShifts(traces[i], *records[i]);
    }
  }
  std::span<WvRecord* const> records;
  std::vector<TraceReplay> traces;
};

// Every update gives each reading of a log one level record, its gaps
// before it, so that when the levels have gone round all readings each
// trace has taken as many levels as the first. A trace that takes more or
// fewer (a repeat count changed: millions of gaps from four bytes) is
// damage, as is any record logging never writes: reading stops, and the
// traces go back to where the last whole round left them, so that none of
// the damaged update is shown or saved.
class Rounds {
 public:
  explicit Rounds(std::span<WvRecord* const> records) : records_(records), atRoundStart_(records.size()) {
    for (size_t i = 0; i < records.size(); ++i) atRoundStart_[i] = countOf(records[i]);
  }
  // Whether reading i may take `more` levels in this round.
  bool takes(int32_t i, int64_t more) const {
    if (i == 0 || firstTook_ < 0 || records_[static_cast<size_t>(i)] == nullptr) return true;
    return taken(i) + more <= firstTook_;
  }
  // Reading i's level record ended its part of the round; false when it
  // took another count of levels than the first.
  bool ended(int32_t i) {
    if (i == 0) {
      firstTook_ = taken(0);
      return true;
    }
    return firstTook_ < 0 || records_[static_cast<size_t>(i)] == nullptr || taken(i) == firstTook_;
  }
  void next() {
    for (size_t i = 0; i < records_.size(); ++i) atRoundStart_[i] = countOf(records_[i]);
    firstTook_ = -1;
    ++round_;
  }
  // The traces as the last whole round left them.
  void cutBack() const {
    for (size_t i = 0; i < records_.size(); ++i) {
      if (records_[i] != nullptr) cutTo(*records_[i], atRoundStart_[i]);
    }
  }
  int64_t round() const { return round_; }

 private:
  int64_t taken(int32_t i) const {
    const WvRecord* rec = records_[static_cast<size_t>(i)];
    return rec == nullptr ? 0 : int64_t{countOf(rec)} - atRoundStart_[static_cast<size_t>(i)];
  }
  static void cutTo(WvRecord& rec, int32_t count) {
    if (countOf(&rec) <= count) return;
    const bool values = WavPointValuesHeld(rec);
    const std::optional<WavDecimal> last = count > 0 ? WavPointValue(rec, count - 1) : std::nullopt;
    rec.curves[0].count = count;
    rec.points = count;
    WavLevelsRewritten(rec.curves[0]);
    if (values && count > 0) {
      WavPointValueSet(rec, count - 1, last);
    } else if (values) {
      WavPointValuesDrop(rec);
    }
    libzksignal::WvLvlMinMax(&rec);
  }

  std::span<WvRecord* const> records_;
  std::vector<int32_t> atRoundStart_;
  int64_t firstTook_ = -1;
  int64_t round_ = 0;
};

// k for a divisor or factor of 10^k that one record holds; 0 for any other.
int32_t decadesOf(int32_t power10) {
  int32_t power = 1;
  for (int32_t k = 1; k <= kMostDecadesPerRecord; ++k) {
    power *= 10;
    if (power10 == power) return k;
  }
  return 0;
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
  Replays replays{records};
  Rounds rounds{records};
  const auto damaged = [&in, &rounds] {
    in.pending = kFailed;
    in.damagedRound = rounds.round() + 1;
    rounds.cutBack();
  };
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
        const int32_t i = getByte(in);
        WvRecord* rec = target(records, i);
        const int32_t delta = getNumber(in, 4);
        if (in.pending != 0 || rec == nullptr) break;
        if (!shiftFits(*rec, delta)) {
          damaged();
          break;
        }
        noteShift(replays.traces[static_cast<size_t>(i)], *rec, delta);
        MetTraceShiftLevels(delta, *rec);
        break;
      }
      case ZkrTag::kDivide: {
        const int32_t i = getByte(in);
        WvRecord* rec = target(records, i);
        const int32_t divisor = getNumber(in, 4);
        if (in.pending != 0 || rec == nullptr) break;
        // The writer divides by 10^k only, and each divide passes over
        // every level: a divisor of any other kind, or more decades than
        // a trace coarsens or moves in all, is damage, so that the passes
        // are few.
        TraceReplay& replay = replays.traces[static_cast<size_t>(i)];
        const int32_t decades = decadesOf(divisor);
        if (decades == 0 || replay.coarsened + decades > kMostDecadesATraceCoarsens ||
            replay.moved + decades > kMostDecadesAStepMoves) {
          damaged();
          break;
        }
        replay.coarsened += decades;
        replay.moved += decades;
        addNotedShifts(replay, *rec);
        MetDivideTraceLevels(rec->curves, divisor);
        libzksignal::WvLvlMinMax(rec);
        break;
      }
      case ZkrTag::kMultiply: {
        const int32_t i = getByte(in);
        WvRecord* rec = target(records, i);
        const int32_t factor = getNumber(in, 4);
        if (in.pending != 0 || rec == nullptr) break;
        // Like a divide: 10^k only, within the decades a step moves in all.
        TraceReplay& replay = replays.traces[static_cast<size_t>(i)];
        const int32_t decades = decadesOf(factor);
        if (decades == 0 || replay.moved + decades > kMostDecadesAStepMoves) {
          damaged();
          break;
        }
        replay.coarsened -= decades;
        replay.moved += decades;
        addNotedShifts(replay, *rec);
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
        // claims more is damage, and no trace is filled with gaps that were
        // never logged.
        if (rec != nullptr && count > room(*rec)) {
          damaged();
          break;
        }
        // Its level follows; a trace that is full takes neither.
        if (rec != nullptr && !rounds.takes(current, std::min(int64_t{count} + 1, room(*rec)))) {
          damaged();
          break;
        }
        const int32_t before = countOf(rec);
        if (!appendLevels(rec, WV_LEVEL_NOT_MEASURED, count)) return;
        if (rec != nullptr)
          noteValues(replays.traces[static_cast<size_t>(current)], rec, before, kNotMeasured);
        break;
      }
      case ZkrTag::kValue: {
        const QByteArray text = getText(in);
        if (in.pending != 0) break;
        const std::optional<WavDecimal> value = WavDecimalOfLogText(QString::fromLatin1(text));
        // The writer writes only values it read back: any other text is
        // damage.
        if (!value) {
          damaged();
          break;
        }
        if (static_cast<size_t>(current) < replays.traces.size()) {
          TraceReplay& replay = replays.traces[static_cast<size_t>(current)];
          replay.value = value;
          replay.keepsValues = true;
        }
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
          WvRecord* rec = target(records, current);
          const int32_t before = countOf(rec);
          if (!appendLevels(rec, level, 1)) return;
          noteValues(replays.traces[static_cast<size_t>(current)], rec, before, level);
          if (!rounds.ended(current)) {
            damaged();
            break;
          }
          current = (current + 1) % n;
          cycled = current == 0;
          if (cycled) rounds.next();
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
