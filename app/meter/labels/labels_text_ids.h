// Ids of the texts that name readings: function labels, input prefixes and
// the label tables of the P5x and R3x by mode. Runs of consecutive ids are
// given by their first id.
#pragma once

#include "zktexts.h"

namespace zk::labels_text {

// M4x functions 1 to 15, then the labels that units and readings give.
inline constexpr TextId kFirstFunction = 17640;
inline constexpr TextId kPhase = 17653;
inline constexpr TextId kDiode = 17655;
inline constexpr TextId kResistance = 17656;
inline constexpr TextId kCapacitance = 17657;
inline constexpr TextId kTemperature = 17658;
inline constexpr TextId kFirstDbm50 = 17659;   // AC, DC, AC+DC
inline constexpr TextId kFirstDbm600 = 17662;  // AC, DC, AC+DC
inline constexpr TextId kFirstDbv = 17665;     // AC, DC, AC+DC
inline constexpr TextId kMaximum = 17668;
inline constexpr TextId kMinimum = 17669;
inline constexpr TextId kAverage = 17670;
inline constexpr TextId kInputA = 17671;  // "Input A "
inline constexpr TextId kInputB = 17672;
inline constexpr TextId kRelative = 17673;  // " Rel"
inline constexpr TextId kAMinusB = 17674;
inline constexpr TextId kAOverB = 17675;
inline constexpr TextId kPower = 17676;
inline constexpr TextId kApparentPower = 17687;
inline constexpr TextId kReactivePower = 17688;
inline constexpr TextId kPowerFactor = 17689;
inline constexpr TextId kTime = 17690;
inline constexpr TextId kRiseTime = 17691;
inline constexpr TextId kFallTime = 17692;
inline constexpr TextId kFirstPowerFunction = 17950;  // functions 37 to 40 (M43: 27 to 30)
// M43 only.
inline constexpr TextId kFrequency = 17650;
inline constexpr TextId kM43Power = 17958;
inline constexpr TextId kThd = 17970;
inline constexpr TextId kKFactor = 17971;
inline constexpr TextId kThdReading = 17972;
inline constexpr TextId kThdFull = 17973;
inline constexpr TextId kHarmonic = 17974;

// P5x and R3x.
inline constexpr TextId kScopeInputA = 17702;     // mode 0, reading 11
inline constexpr TextId kScopeInputB = 17735;     // mode 0, reading 21
inline constexpr TextId kFirstScopeMath = 17768;  // mode 0, readings 31 to 61, four each
inline constexpr TextId kScopeTime = 17792;
inline constexpr TextId kScopeMean = 17793;
inline constexpr TextId kScopePwm = 17794;
inline constexpr TextId kMeterMain = 17795;      // mode 1, reading 11
inline constexpr TextId kMeterSecond = 17806;    // mode 1, reading 19
inline constexpr TextId kLoggerInputA = 17815;   // mode 10, reading 11
inline constexpr TextId kLoggerInputB = 17848;   // mode 10, reading 21
inline constexpr TextId kMode12Main = 17881;     // mode 12, reading 11
inline constexpr TextId kFirstRecorded = 17904;  // mode 3, readings 101 to 118
inline constexpr TextId kPeakValueA = 17922;
inline constexpr TextId kPeakValueB = 17923;
inline constexpr TextId kFirstMathPower = 17924;  // readings 31 to 61, one each
inline constexpr TextId kScopeRiseTime = 17930;
inline constexpr TextId kScopeFallTime = 17931;
inline constexpr TextId kPrefixInputA = 17895;
inline constexpr TextId kPrefixInputB = 17896;
inline constexpr TextId kPrefixA = 17897;
inline constexpr TextId kPrefixB = 17898;
inline constexpr TextId kPrefixCommon = 17900;
inline constexpr TextId kPrefixExternal = 17901;
inline constexpr TextId kPrefixJoin = 17902;
inline constexpr TextId kPrefixEnd = 17903;
inline constexpr TextId kPrefixCommonMath = 17932;

// Unit texts that replace the unit table's.
inline constexpr TextId kUnitRpm = 16429;
inline constexpr TextId kUnitPercent = 16441;

}  // namespace zk::labels_text
