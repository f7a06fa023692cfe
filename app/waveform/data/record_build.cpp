#include "waveform/data/record_build.h"

#include <algorithm>
#include <cmath>

#include "link/commands/meter/unit_texts.h"
#include "link/helpers/link_helpers.h"
#include "services/core/binding/zkbase_exports.h"
#include "services/core/binding/zksignal_exports.h"
#include "services/core/strings/value_text.h"
#include "waveform/data/curve_arrays.h"
#include "waveform/data/level_generation.h"
#include "waveform/data/record_limits.h"
#include "waveform/data/record_services.h"
#include "waveform/data/scale_steps.h"
#include "waveform/data/source_names.h"
#include "waveform/data/waveform_store.h"

namespace zk {
namespace {

// The M41's Y unit code that its own table calls "RPM".
constexpr int16_t kM41RpmCode = 22;
// Levels of the default Y scale per division by family rules.
constexpr int32_t kDefaultLevelsPerDiv = 25;
constexpr int32_t kWideLevelsPerDiv = 3200;
constexpr int32_t kDefaultPointsPerDiv = 25;
constexpr int32_t kTrendPointsPerDiv = 100;
constexpr int16_t kDatedKindA = 30;
constexpr int16_t kDatedKindB = 31;

int16_t unitCode(const void* text) { return static_cast<int16_t>(WvText(text).trimmed().toInt()); }

// Levels of an 8-bit record whose resolution is negative come to rise with Y:
// ordinary levels are negated and the codes for above and below the range
// change places, since the raw top is the physical bottom. Not measured stays.
void flipLevels(WvRecord& rec) {
  for (WvCurve& curve : rec.curves) {
    CurveSamples samples = WavCurveRead(curve);
    if (!samples.ok) continue;
    std::vector<int32_t>& levels = samples.levels;
    for (int32_t& level : levels) {
      const int32_t v = level;
      if (v == WV_LEVEL_OVERLOAD) {
        level = WV_LEVEL_UNDERLOAD;
      } else if (v == WV_LEVEL_UNDERLOAD) {
        level = WV_LEVEL_OVERLOAD;
      } else if (v != WV_LEVEL_NOT_MEASURED) {
        level = static_cast<int32_t>(std::clamp<int64_t>(-int64_t{v}, int64_t{WV_LEVEL_UNDERLOAD} + 1,
                                                         int64_t{WV_LEVEL_OVERLOAD} - 1));
      }
    }
    WavCurveWriteLevels(curve, levels);
  }
  rec.yPerLevel = -rec.yPerLevel;
}

bool bothOrdinary(const WvRecord& rec) {
  return WvLevelIsOrdinary(rec.maxValidLevel) && WvLevelIsOrdinary(rec.minValidLevel);
}

void defaultXScale(WvRecord& rec, WvBlockFamily family) {
  if (family == WvBlockFamily::M4x && rec.blockModeFlag != 0) {
    rec.xPerDiv = WavRegDefaultPointsPerDiv(rec) * rec.xPerPoint;
  } else {
    if (family == WvBlockFamily::Ascii) rec.xPerDiv = rec.xPerPoint * kDefaultPointsPerDiv;
    if (family == WvBlockFamily::M4x)
      rec.xPerDiv = rec.xPerPoint * (rec.sourceKind >= 2 ? kTrendPointsPerDiv : kDefaultPointsPerDiv);
    rec.xPerDiv = WavScaleRoundStep(rec.xPerDiv, rec.xPerDiv, rec.xStepKind, rec.xStepExp, false);
  }
  int32_t start = 0;
  if (family != WvBlockFamily::P5x && (rec.sourceKind == kDatedKindA || rec.sourceKind == kDatedKindB)) {
    const int64_t lastScreen = int64_t{rec.points} - int64_t{kDefaultPointsPerDiv} * rec.xDivs - 1;
    const int64_t atEnd = libzksignal::WvXvalPnt(WavRegLastX(rec) - rec.xDivs * rec.xPerDiv, &rec);
    start = static_cast<int32_t>(std::max<int64_t>(0, std::min(lastScreen, atEnd)));
  }
  rec.xLeft = libzksignal::WvPntXval(start, &rec);
}

// Levels per division of a default Y scale: a fixed count for a narrow
// record, else the levels its values span over six divisions. A record
// without an ordinary level (all overloaded, say) spans nothing to work a
// scale out of, and takes the fixed count too.
int64_t defaultLevelsPerDiv(const WvRecord& rec, bool wide) {
  if (rec.fullScale < 256 || rec.yDivs != 8 || !bothOrdinary(rec))
    return wide ? kWideLevelsPerDiv : kDefaultLevelsPerDiv;
  const int64_t d = int64_t{rec.maxValidLevel} - rec.minValidLevel;
  const auto n = static_cast<int64_t>(std::nearbyint(static_cast<double>(d + 5) / 6.0));
  return n == 0 ? 1 : n;
}

// The instrument's default Y scale: its own value counts as a step, so only
// the resolution rounds it.
double roundedYPerDiv(const WvRecord& rec, double v) {
  v = WavScaleRoundYPerDiv(rec, v);
  return WavScaleRoundStep(v, v, rec.yStepKind, rec.yStepExp, rec.yDivs % 2 != 0);
}

// A scale a file leaves open is the program's choice, so it takes a step of
// the sequences the scale lists and zoom offer.
double steppedYPerDiv(const WvRecord& rec, double v) {
  return WavScaleRoundStep(WavScaleRoundYPerDiv(rec, v), 0, rec.yStepKind, rec.yStepExp, rec.yDivs % 2 != 0);
}

void defaultYScale(WvRecord& rec, WvBlockFamily family, InstrumentModel model) {
  if (family != WvBlockFamily::P5x) {
    const bool m4x = ModelFamilyOf(model) == ModelFamily::kM4x;
    const bool wide = m4x && (rec.sourceKind == 2 || rec.sourceKind == 3 ||
                              ((rec.sourceKind == 0 || rec.sourceKind == 1) && rec.fullScale > 256));
    rec.yPerDiv = static_cast<double>(defaultLevelsPerDiv(rec, wide)) * rec.yPerLevel;
  }
  rec.yPerDiv = roundedYPerDiv(rec, rec.yPerDiv);

  const double grain = WavRecYValueGrain(rec);
  if (family == WvBlockFamily::P5x) {
    rec.yCentre = WavSnap(rec.yDivs / 2.0 * rec.yPerDiv + rec.yRef, grain);
    return;
  }
  double level = 0;
  if (rec.fullScale >= 256 && bothOrdinary(rec))
    level = std::nearbyint((static_cast<double>(rec.minValidLevel) + rec.maxValidLevel) * 0.5);
  rec.yCentre = WavSnap(libzksignal::WvLvlYval(static_cast<int32_t>(level), &rec), grain);
  if (rec.blockModeFlag != 0) rec.yCentre = WavSnap(rec.yCentre, rec.yPerDiv);
}

// A file keeps each resolution with the exponent of its last digit but not
// the text it came from, so the lead exponents, which set the digits every
// value of the record is shown with, are read from the resolution again as
// its text gives them to a record of the instrument.
constexpr int16_t kXLeadMode = 1;
constexpr int16_t kYLeadMode = 0;

// What a file may hold that no drawing or loop can take: more samples than
// the arrays, point numbers that run backwards or below 0, resolutions that
// are not finite numbers.
bool fileRecordSound(const WvRecord& rec) {
  for (double v : {rec.xPerPoint, rec.yPerLevel, rec.xStart, rec.yOffset, rec.xPerDiv, rec.yPerDiv, rec.xLeft,
                   rec.yCentre}) {
    if (!std::isfinite(v)) return false;
  }
  for (const WvCurve& curve : rec.curves) {
    if (curve.levelArray == 0) continue;
    const CurveSamples samples = WavCurveRead(curve);
    if (!samples.ok || samples.size() != curve.count) return false;
    int32_t previous = 0;
    for (int32_t point : samples.points) {
      if (point < previous) return false;
      previous = point;
    }
  }
  return true;
}

int32_t pointsOf(const WvRecord& rec) {
  int64_t points = 0;
  for (const WvCurve& curve : rec.curves) {
    const CurveSamples samples = WavCurveRead(curve);
    if (!samples.ok) continue;
    int64_t n = samples.size();
    if (samples.indexed && n >= 1) n = int64_t{samples.point(samples.size() - 1)} - samples.point(0) + 1;
    points = std::max(points, n);
  }
  return static_cast<int32_t>(std::min<int64_t>(points, 2147483647));
}

void averageTwoCurves(WvRecord& rec) {
  // The average goes into slot 2 beside curves 0 and 1; a record whose two
  // curves sit elsewhere keeps its slots as they are.
  if (libzksignal::WvCurves(&rec) != 2 || rec.curves[0].levelArray == 0 || rec.curves[1].levelArray == 0 ||
      rec.curves[1].hidden != 0)
    return;
  const int16_t result = libzksignal::WvCvsAverage(&rec.curves[0], &rec.curves[1], &rec.curves[2]);
  WavLevelsRewritten(rec.curves[2]);
  if (result >= WV_AVERAGE_INDEXED) rec.curves[2].hidden = 1;
}

}  // namespace

WvBlockFamily WavRegFamily(InstrumentModel model) {
  switch (ModelFamilyOf(model)) {
    case ModelFamily::kM4x:
      return WvBlockFamily::M4x;
    case ModelFamily::kP5x:
    case ModelFamily::kR3x:
      return WvBlockFamily::P5x;
    default:
      return WvBlockFamily::Ascii;
  }
}

int16_t WavRegDisplayClass(InstrumentModel model, int16_t source) {
  if (IsP5xOrR3x(model) && source >= 8 && source <= 10) return 16;
  if (ModelGenerationOf(model) == ModelGeneration::kNew) {
    if (source == 4 || source == 5) return 4;
    if (source == 6 || source == 7) return 8;
  }
  return 0;
}

int16_t WavRegFromBlock(WvRecord& rec, int16_t source, uint32_t block, InstrumentModel model) {
  const WvBlockFamily family = WavRegFamily(model);
  rec.sourceKind = source;
  rec.displayClass = WavRegDisplayClass(model, source);
  const uint32_t blocks[1] = {block};
  const int16_t decoded = libzksignal::WvExtractRegData(&rec, blocks, 1, static_cast<int16_t>(family));
  WavLevelsRewritten(rec);
  if (decoded == WV_EXTRACT_FORMAT_ERROR) return kRegNotDecoded;
  if (decoded != WV_EXTRACT_DECODED) return kRegNoMemory;

  WvTextSet(rec.name, WavRegSourceName(model, source, 0, false));
  if (family != WvBlockFamily::Ascii) {
    WvTextSet(rec.xUnit, InstrUnitText(unitCode(rec.xUnit)));
    const int16_t y = unitCode(rec.yUnit);
    QString yUnit = InstrUnitText(y);
    if (model == InstrumentModel::kM43) yUnit = InstrUnitText2(y);
    if (model == InstrumentModel::kM41 && y == kM41RpmCode) yUnit = QStringLiteral("RPM");
    WvTextSet(rec.yUnit, yUnit);
  }
  WavRegSetXResolution(WvText(rec.xResText), rec);
  WavRegSetYResolution(WvText(rec.yResText), rec);
  if (rec.yPerLevel < 0 && rec.fullScale < 256) flipLevels(rec);
  WavRegFinish(rec, kFinishBlock);
  defaultXScale(rec, family);
  defaultYScale(rec, family, model);
  return kRegDone;
}

int16_t WavRegFinish(WvRecord& rec, int16_t mode) {
  // Every fill ends here, a reader's of a file (which writes the curves in
  // place) too.
  WavLevelsRewritten(rec);
  const bool file = mode != kFinishBlock;
  if (file) {
    if (!fileRecordSound(rec)) return kRegNotDecoded;
    if (rec.xStepExp == kExponentUnset) {
      WavRegSetXResolution(InstrFormatExp(rec.xPerPoint), rec);
      rec.xStart = WavSnap(rec.xStart, rec.xPerPoint);
    } else {
      rec.xLeadExp = StringsDigitExponent(InstrFormatExp(rec.xPerPoint), kXLeadMode);
    }
    if (rec.yStepExp == kExponentUnset) {
      WavRegSetYResolution(InstrFormatExp(rec.yPerLevel), rec);
      rec.yOffset = WavSnap(rec.yOffset, rec.yPerLevel);
    } else {
      rec.yLeadExp = StringsDigitExponent(InstrFormatExp(rec.yPerLevel), kYLeadMode);
    }
  }
  rec.points = pointsOf(rec);
  averageTwoCurves(rec);
  if (rec.xDivs < 1) rec.xDivs = 10;
  if (rec.yDivs < 1) rec.yDivs = 8;
  libzksignal::WvLvlMinMax(&rec);
  if (file) {
    // A file that leaves the Y scale open (a table of another program)
    // gets the levels a record of the instrument gets, which show its whole
    // curve, not ten levels a division that may show none of it.
    if (rec.yPerDiv == 0)
      rec.yPerDiv = steppedYPerDiv(rec, static_cast<double>(defaultLevelsPerDiv(rec, false)) * rec.yPerLevel);
    rec.yCentre = WavSnap(rec.yCentre, rec.yPerLevel);
    if (rec.xPerDiv == 0)
      rec.xPerDiv = WavScaleRoundStep(std::max(10 * rec.xPerPoint, WavRecSmallestXPerDiv(rec)), 0,
                                      rec.xStepKind, rec.xStepExp, false);
    rec.xLeft = WavSnap(rec.xLeft, rec.xPerPoint);
  }
  rec.xPerDiv = std::max(rec.xPerDiv, WavRecSmallestXPerDiv(rec));
  rec.yPerDiv = std::max(rec.yPerDiv, WavRecSmallestYPerDiv(rec));
  return kRegDone;
}

}  // namespace zk
