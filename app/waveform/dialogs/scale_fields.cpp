/*
 * Converts between the scales of a window's active trace and the text in the scale dialog. Every
 * field function looks the trace up again from the window number and keeps nothing between calls.
 * WavScaleFieldEnter() parses a text, passes the value to the matching setter and, on refusal,
 * works out the permitted range for the message, partly from the same lists the dialog offers.
 * WavScaleSave() and WavScaleRestore() carry a copy of the trace across the life of the dialog.
 */
#include "waveform/dialogs/scale_fields.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "services/core/general/numeric.h"
#include "services/core/locale/locale_values.h"
#include "services/core/strings/value_text.h"
#include "services/core/texts/lang.h"
#include "waveform/data/axis_texts.h"
#include "waveform/data/record_limits.h"
#include "waveform/data/scale_limits.h"
#include "waveform/data/scale_setters.h"
#include "waveform/data/scale_steps.h"
#include "waveform/data/waveform_store.h"
#include "windows/kinds/kind_dispatch.h"

namespace zk {
namespace {

// Compared with the length before the new character is added, so a text can grow to 13.
constexpr int kMostChars = 12;
constexpr double kMostEachSide = 128;
constexpr double kCutEachSide = 64;
// A walk through a step sequence stops after this many values.
constexpr int kMostItems = 400;
constexpr TextId kTimeWords[] = {16421, 16454, 16455, 16456, 16457};
constexpr int32_t kXAt0Range = 13520;
constexpr int32_t kXAt0Single = 13560;
constexpr int32_t kXScaleRange = 13530;
constexpr int32_t kYAt50Range = 13540;
constexpr int32_t kYScaleRange = 13550;

// The characters common to the fields: space, digits, the local separators and the prefix letters,
// with both u and the micro sign let through.
QString digits() {
  const LocaleValues& l = localeValues();
  return QStringLiteral(" 0123456789") + l.thousandSep + l.decimalSep + QStringLiteral("afpnumkKMGT") +
         QChar(0x00B5);
}

// Comparing with the last item is enough, because the lists are built in rising or falling order
// and values that round to the same label are neighbours.
void addOnce(QStringList& list, const QString& item) {
  if (list.isEmpty() || list.last() != item) list.push_back(item);
}

bool longTime(int16_t t) {
  const WvRecord* rec = WavTraceShownRecord(t);
  return rec != nullptr && WavScaleIsLongTime(*rec);
}

QString unitOf(const void* field) { return WvText(field); }

// Values around s in steps of f inside [low, high]; cut to 64 each side.
ScaleList around(double s, double f, double low, double high, int16_t e, bool downwards,
                 const std::function<QString(double)>& label) {
  ScaleList list;
  // The test is written as a negation so that a NaN step is caught along with zero and negative
  // ones. The list is then empty.
  if (!(f > 0) || !std::isfinite(s)) return list;
  // Counts the steps from s to each limit, rounded and capped at 128. Rounding can go one step too
  // far: with s = 3, f = 2 and high = 10.2 the quotient 3.6 gives 4 steps, up to 11, and the
  // tolerance tests in the loop drop that value.
  double up = std::clamp(std::nearbyint(std::min((high - s) / f, kMostEachSide)), 0.0, kMostEachSide);
  double down = std::clamp(std::nearbyint(std::min((s - low) / f, kMostEachSide)), 0.0, kMostEachSide);
  // More than 128 values in all are cut to 64 on each side. With 127 above and 10 below, 64 and 10
  // remain, 75 values with s itself.
  if (up + down + 1 > kMostEachSide) {
    up = std::min(up, kCutEachSide);
    down = std::min(down, kCutEachSide);
    // Only the limit at the end of the walk is moved, onto the last value kept; the start already
    // follows from the reduced count.
    if (downwards) {
      low = s - down * f;
    } else {
      high = s + up * f;
    }
    list.complete = false;
  }
  const int count = static_cast<int>(up + down) + 1;
  for (int i = 0; i < count; ++i) {
    // Each value is computed from s instead of being added up, so rounding errors do not pile up
    // and s itself is met exactly. Downwards with s = 5, f = 1 and up = 2 the values run 7, 6, 5
    // and on.
    const double v = downwards ? s + (up - i) * f : s + (i - down) * f;
    // Values before the near limit are skipped, while the first one past the far limit ends the
    // walk, since all later ones lie further out.
    if (downwards) {
      if (GeneralGreaterTol(v, high, e)) continue;
      if (GeneralLessTol(v, low, e)) break;
    } else {
      if (GeneralLessTol(v, low, e)) continue;
      if (GeneralGreaterTol(v, high, e)) break;
    }
    addOnce(list.items, label(v));
  }
  return list;
}

}  // namespace

QString WavScaleFieldText(int16_t w, ScaleField field) {
  const int16_t t = WavWindowActiveTrace(w);
  const WvTrace* tr = WavTrace(t);
  if (tr == nullptr) return QString();
  switch (field) {
    case ScaleField::kXScale:
      return WavScaleXScaleLabel(tr->xPerDiv, t, false);
    case ScaleField::kXAt0:
      return WavScaleXValueLabel(tr->xLeft, t);
    case ScaleField::kYScale:
      return WavScaleYScaleLabel(tr->yPerDiv, t, false);
    default:
      return WavScaleYValueLabel(tr->yCentre, t);
  }
}

ScaleList WavScaleFieldList(int16_t w, ScaleField field) {
  ScaleList list;
  const int16_t t = WavWindowActiveTrace(w);
  const WvTrace* tr = WavTrace(t);
  const WvRecord* rec = WavTraceShownRecord(t);
  if (tr == nullptr || rec == nullptr) return list;
  switch (field) {
    case ScaleField::kXScale: {
      const int16_t e = WavWindowXStepExp(w);
      const double high = WavWindowAllPointsXPerDiv(w);
      double v = WavWindowSmallestXPerDiv(w);
      // Walks from the smallest scale up to the one that shows all points. The comparison has a
      // tolerance so that rounding does not lose the upper limit, and kMostItems ends a walk that
      // fails to get there.
      for (int i = 0; i < kMostItems && !GeneralGreaterTol(v, high, e); ++i) {
        addOnce(list.items, WavScaleXScaleLabel(v, t, false));
        v = WavScaleStepAbove(v, rec->xPerDiv, rec->xStepKind, e, false);
      }
      return list;
    }
    case ScaleField::kYScale: {
      const int16_t e = WavScaleUsableExponent(rec->yStepExp);
      const double high = WavRecLargestYPerDiv(*rec);
      double v = WavRecSmallestYPerDiv(*rec);
      for (int i = 0; i < kMostItems && !GeneralGreaterTol(v, high, e); ++i) {
        addOnce(list.items, WavScaleYScaleLabel(v, t, false));
        v = WavScaleStepAbove(v, rec->yPerDiv, rec->yStepKind, e, rec->yDivs % 2 != 0);
      }
      return list;
    }
    case ScaleField::kXAt0: {
      const ScaleRange r = WavWindowXLeftRange(w);
      double f = tr->xPerDiv;
      // The normal step is one division. If the whole range is narrower than that, say 5 ms at 10
      // ms per division, the step becomes the smallest point distance among the records shown in
      // the window.
      if (f > r.high - r.low) {
        f = std::numeric_limits<double>::infinity();
        WavForEachTrace(w, [&](int16_t other, WvTrace&) {
          if (const WvRecord* o = WavTraceShownRecord(other)) f = std::min(f, o->xPerPoint);
        });
      }
      // Infinity is left when no shown record supplied a point distance; the list then stays
      // empty.
      if (!(f > 0) || !std::isfinite(f)) return list;
      return around(WavSnap(tr->xLeft, f), f, r.low, r.high, WavWindowXStepExp(w), false,
                    [t](double v) { return WavScaleXValueLabel(v, t); });
    }
    default: {
      const ScaleRange r = WavTraceYCentreRange(t);
      const double f = tr->yPerDiv;
      // Y values are listed from the highest down, unlike the X values, which rise.
      return around(WavSnap(tr->yCentre, f), f, r.low, r.high, WavScaleUsableExponent(rec->yStepExp), true,
                    [t](double v) { return WavScaleYValueLabel(v, t); });
    }
  }
}

QString WavScaleFieldAllowed(int16_t w, ScaleField field) {
  const int16_t t = WavWindowActiveTrace(w);
  const WvTrace* tr = WavTrace(t);
  if (tr == nullptr) return QString();
  const LocaleValues& l = localeValues();
  switch (field) {
    case ScaleField::kXScale: {
      QString allowed = digits() + unitOf(tr->xUnitLocal);
      if (longTime(t)) {
        // The words are added as single letters, so this set checks characters, not spelling; a
        // misspelt word is left to the parser.
        for (TextId id : kTimeWords) allowed += LangText(id);
      }
      return allowed;
    }
    case ScaleField::kXAt0:
      if (longTime(t)) return QStringLiteral("+- 0123456789") + l.timeSep + l.decimalSep;
      return QStringLiteral("+-") + digits() + unitOf(tr->xUnitLocal);
    case ScaleField::kYScale:
      return digits() + unitOf(tr->yUnitLocal);
    default:
      return QStringLiteral("+-") + digits() + unitOf(tr->yUnitLocal);
  }
}

// Selected characters are subtracted because the typed one replaces them. A text of 13 with one
// selected still takes a character; with none selected it does not.
bool WavScaleFieldKeyAccepted(const QString& text, int selected, QChar c, const QString& allowed) {
  if (c == QChar(8) || c == QChar(13)) return true;
  if (text.size() - selected > kMostChars) return false;
  return allowed.contains(c);
}

// A text that cannot be parsed and a value the setter refuses end the same way, as kScaleRefused
// with a message id and its arguments. Clock times and time words are parsed only for the X fields
// of a long-time record.
ScaleEntry WavScaleFieldEnter(int16_t w, ScaleField field, const QString& text) {
  ScaleEntry entry;
  const int16_t t = WavWindowActiveTrace(w);
  const WvTrace* tr = WavTrace(t);
  if (tr == nullptr) return entry;
  const bool x = field == ScaleField::kXScale || field == ScaleField::kXAt0;
  const QString unit = x ? unitOf(tr->xUnitLocal) : unitOf(tr->yUnitLocal);
  double value = 0;
  entry.parsed = StringsParseValue(text, value, unit, x && longTime(t));
  if (entry.parsed) {
    switch (field) {
      case ScaleField::kXAt0:
        entry.result = WavScaleSetXLeft(value, t, true);
        break;
      case ScaleField::kXScale:
        entry.result = WavScaleSetXPerDiv(value, t, true);
        break;
      case ScaleField::kYAt50:
        entry.result = WavScaleSetYCentre(value, t, true, false);
        break;
      case ScaleField::kYScale:
        entry.result = WavScaleSetYPerDiv(value, t, true);
        break;
    }
  }
  if (entry.parsed && entry.result != kScaleRefused) return entry;
  entry.result = kScaleRefused;
  switch (field) {
    case ScaleField::kXAt0: {
      const ScaleRange r = WavWindowXLeftRange(w);
      const ScaleList list = WavScaleFieldList(w, field);
      // When only one value is possible, a separate message is used instead of the one that names
      // a range.
      entry.messageId = list.items.size() == 1 ? kXAt0Single : kXAt0Range;
      entry.arguments = {WavScaleXValueLabel(r.low, t), WavScaleXValueLabel(r.high, t)};
      break;
    }
    case ScaleField::kYAt50: {
      const ScaleRange r = WavTraceYCentreRange(t);
      entry.messageId = kYAt50Range;
      entry.arguments = {WavScaleYValueLabel(r.low, t), WavScaleYValueLabel(r.high, t)};
      break;
    }
    // The scale lists rise, so their first and last items are the lowest and highest permitted
    // scale. With an empty list the arguments stay empty too.
    default: {
      const ScaleList list = WavScaleFieldList(w, field);
      entry.messageId = field == ScaleField::kXScale ? kXScaleRange : kYScaleRange;
      if (!list.items.isEmpty()) entry.arguments = {list.items.first(), list.items.last()};
      break;
    }
  }
  return entry;
}

SavedScales WavScaleSave(int16_t w) {
  SavedScales saved;
  saved.trace = WavWindowActiveTrace(w);
  // The whole trace structure is copied by value, so later changes to the trace do not reach the
  // saved view.
  if (const WvTrace* tr = WavTrace(saved.trace)) saved.view = *tr;
  return saved;
}

void WavScaleRestore(int16_t w, const SavedScales& saved) {
  WvTrace* tr = WavTrace(saved.trace);
  // Nothing is put back if the trace has gone or now belongs to another window.
  if (tr == nullptr || WavWindow(w) == nullptr || tr->windowNo != w) return;
  const WvTrace& v = saved.view;
  // The setters are called with their redraw argument off and their results collected, so the
  // window is redrawn once at the end, and only if something changed.
  bool changed = WavScaleSetXPerDiv(v.xPerDiv, saved.trace, false) == kScaleChanged;
  double left = v.xLeft;
  if (WavScaleSetXLeft(left, saved.trace, false) == kScaleChanged) changed = true;
  // The flag is written to every trace of the window, not just the saved one. Comparing through !=
  // 0 treats any two nonzero values as equal.
  if ((tr->allPoints != 0) != (v.allPoints != 0)) {
    WavForEachTrace(w, [&](int16_t, WvTrace& o) { o.allPoints = v.allPoints; });
    changed = true;
  }
  if (WavScaleSetYPerDiv(v.yPerDiv, saved.trace, false) == kScaleChanged) changed = true;
  if (WavScaleSetYCentre(v.yCentre, saved.trace, false, false) == kScaleChanged) changed = true;
  if (changed) WindowRedraw(w, true);
}

}  // namespace zk
