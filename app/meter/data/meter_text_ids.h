// Ids of the texts the reading table, its queries and its value texts use.
#pragma once

#include "zktexts.h"

namespace zk::meter_text {

inline constexpr TextId kTransferring = 10151;       // "Transferring readings."
inline constexpr TextId kTransferringScope = 10153;  // in scope mode
inline constexpr TextId kNotFromThisModel = 12790;   // "Meter readings cannot be transferred from the @3."
inline constexpr TextId kNoValueOlder = 17626;       // the "no value" mark of older models
inline constexpr TextId kOverload = 17892;
inline constexpr TextId kNegativeOverload = 17893;
inline constexpr TextId kNoValue = 17894;

}  // namespace zk::meter_text
