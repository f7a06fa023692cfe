// Text ids of the instrument commands.
#pragma once

#include "zktexts.h"

namespace zk::commands_text {

inline constexpr TextId kReadingMode = 10116;    // "Reading the @2 mode."
inline constexpr TextId kSwitchingMode = 10117;  // "Switching the @2 to %s mode."
inline constexpr TextId kArmingTrigger = 10120;
inline constexpr TextId kRunningAutoset = 10121;
inline constexpr TextId kRecallingDefault = 10122;
inline constexpr TextId kRecallingSetup = 10123;    // "Recalling %s."
inline constexpr TextId kSavingSetup = 10124;       // "Saving %s."
// These two ids are lower than those above them: the list does not run by number, so a new id must
// be compared with the whole list to avoid a clash.
inline constexpr TextId kTransferringTo = 10114;    // "Transferring %s to @2."
inline constexpr TextId kTransferringFrom = 10115;  // "Transferring %s from @2."
// The base of a run of ids, not a single text: mode 3, for example, is looked up as 12100 + 3 =
// 12103, so the texts must stay in the order of the mode numbers.
inline constexpr TextId kFirstModeName = 12100;     // + the mode number
inline constexpr TextId kAskHoldForTransfer = 14040;
inline constexpr TextId kActualSetup = 15000;
inline constexpr TextId kSetupNumbered = 15001;  // "Setup %s"

// Display forms of the instrument's unit texts.
inline constexpr TextId kUnitNone = 16420;
inline constexpr TextId kUnitSeconds = 16421;
inline constexpr TextId kUnitHertz = 16422;
inline constexpr TextId kUnitVolt = 16423;
// Three decibel units with a fixed reference, 1 mW, 1 V and 1 W; the plain ratio has its own id,
// kUnitDb.
inline constexpr TextId kUnitDbm = 16424;
inline constexpr TextId kUnitDbv = 16425;
inline constexpr TextId kUnitDbw = 16426;
inline constexpr TextId kUnitDutyPlus = 16427;
inline constexpr TextId kUnitDutyMinus = 16428;
inline constexpr TextId kUnitRpm = 16429;
inline constexpr TextId kUnitAmpere = 16430;
inline constexpr TextId kUnitDegree = 16431;
// The third temperature unit, kUnitKelvin, is not next to these two but at 16446, so one range of
// ids cannot pick out the temperatures.
inline constexpr TextId kUnitCelsius = 16432;
inline constexpr TextId kUnitFahrenheit = 16433;
inline constexpr TextId kUnitVoltSecond = 16434;
inline constexpr TextId kUnitVoltSquared = 16435;
inline constexpr TextId kUnitOhm = 16436;
inline constexpr TextId kUnitAmpereSecond = 16437;
inline constexpr TextId kUnitAmpereSquared = 16438;
inline constexpr TextId kUnitWatt = 16439;
inline constexpr TextId kUnitWattSquared = 16440;
inline constexpr TextId kUnitPercent = 16441;
inline constexpr TextId kUnitCycles = 16442;
inline constexpr TextId kUnitEvents = 16443;
inline constexpr TextId kUnitDb = 16444;
inline constexpr TextId kUnitJoule = 16445;
inline constexpr TextId kUnitKelvin = 16446;
inline constexpr TextId kUnitPascal = 16447;
inline constexpr TextId kUnitMetre = 16448;
inline constexpr TextId kUnitFarad = 16449;
inline constexpr TextId kUnitVar = 16450;
inline constexpr TextId kUnitVoltAmpere = 16451;
inline constexpr TextId kUnitPercentReading = 16452;
inline constexpr TextId kUnitPercentFull = 16453;
// The ids run without a gap from 16420 to 16453 and then jump to 16460, so the units cannot be
// walked as one unbroken range.
inline constexpr TextId kUnitPowerFactor = 16460;
inline constexpr TextId kUnitCrestFactor = 16461;
inline constexpr TextId kUnitThd = 16462;

}  // namespace zk::commands_text
