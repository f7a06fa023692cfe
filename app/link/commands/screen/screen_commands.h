// Fetching the instrument's display in its four forms: a printer dump
// ("QP": a length prefix and that many bytes of a printer bit-image stream)
// and the block forms ("QP n,10,B" compressed, ",11,B" PNG, ",12,B"
// run-length: a length prefix for the progress bar, then blocks asked for
// one by one), and showing a stored screen ("VS n").
#pragma once

#include <cstdint>

#include "link/comm/link_state.h"
#include "services/core/general/bytes.h"
#include "services/core/instrument/instrument_model.h"

namespace zk {

// Block forms of InstrQueryScreen.
inline constexpr int16_t kScreenCompressed = 3;
inline constexpr int16_t kScreenPng = 4;
inline constexpr int16_t kScreenRunLength = 5;
// The longest printer dump taken: the picture decoder reads at most this
// many bytes (a whole dump holds a few thousand).
inline constexpr int32_t kMaxPrinterDump = 32767;

// The printer dump; empty on failure (the link error tells why) and for a
// length prefix of 0.
ByteArray InstrQueryPrintScreen();
// Screen n in a block form: the data of all blocks joined; empty on failure.
ByteArray InstrQueryScreen(int16_t screen, int16_t form);
LinkError InstrViewScreen(int16_t screen);
// Expected reply bytes for the progress bar.
int16_t InstrScreenReplySize(InstrumentModel model);
// Pixel width of a screen window: 336 for the new generation, and for the
// first-generation P5x when shown wide; 256 otherwise.
int16_t InstrScreenWindowWidth(InstrumentModel model, bool wide);

}  // namespace zk
