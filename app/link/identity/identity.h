// What the instrument tells of itself in its reply to "ID": the maker word,
// the model designation with its variant suffix, and after a ";" the
// firmware version behind a one-letter prefix, for example
// "TESSARO P56B;V6.10". The model and the firmware steer the whole link.
#pragma once

#include <QString>
#include <cstdint>

#include "services/core/instrument/instrument_model.h"

namespace zk {

// The part of the reply that is read.
inline constexpr int kIdentityLength = 35;

// Firmware versions from which the instruments behave differently.
inline constexpr double kFirmwareM41LargeMemory = 2.0;  // M41: more screens, stored as its own type
inline constexpr double kFirmwareNewGenScreens = 6.0;   // new generation: screen memories
inline constexpr double kFirmwareNewGenRemote = 7.0;    // new generation: the remote panel
inline constexpr double kMinFirmware = 0.0;

// The new generation (P5x B and C variants, P59 TOMO, R3x) and the first
// generation of the P5x, as ModelGenerationOf tells them.
bool InstrIsNewGeneration(InstrumentModel model);
bool InstrIsP5xFirstGen(InstrumentModel model);

// Asks "ID" in its own exchange: the first kIdentityLength characters of the
// reply line (all of it, CR included, when shorter); kIdentityLength blanks
// when the exchange failed or the reply was empty.
QString InstrQueryId();
// The model the reply names; kNone when it names none.
InstrumentModel InstrParseId(const QString& reply);
// The firmware version the reply tells for `model` (the model just parsed);
// 0 when it tells none that is read.
double InstrParseFirmware(const QString& reply, InstrumentModel model);
double InstrMinFirmware();
// "V" and the version with two decimals: "V6.10".
QString InstrVersionText(double version);
// "TESSARO" and the designation; "UNKNOWN" for any code that names no model
// the identify yields.
QString InstrModelName(InstrumentModel model);

// The connected model's type as documents store it: an M41 from firmware 2.0
// on has a type of its own.
InstrumentModel InstrFileType();
// A new-generation model with firmware 6.0 or later.
bool InstrIsNewGenFw6();

}  // namespace zk
