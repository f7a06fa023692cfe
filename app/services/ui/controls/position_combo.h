// The from and to boxes of replay frames, which the replay dialogs and the
// screen and waveform selection dialogs share: the five named positions
// (first, previous, current, next, last: codes 1 to 5), then the frame
// numbers "0" down to "-99". A code above 5 is no frame; the boxes are
// editable, so what the user typed is checked against the items
// (`RangeCombos`).
#pragma once

#include <QComboBox>
#include <cstdint>

#include "zktexts.h"

namespace zk {

inline constexpr int16_t kPositionNames = 5;
inline constexpr int16_t kOldestFrame = -99;

// The five position texts, ids first to first + 4.
void SequenceFillCombo(QComboBox& combo, TextId first);
// The frame numbers 0 to -99 behind them.
void SequenceAddFrames(QComboBox& combo);
// Codes 1 to 5 select their name, a frame number 0 to -99 its item; any
// other code selects nothing.
void SequenceSelectCombo(QComboBox& combo, int16_t code);
// The code of the selected item: its position code for a name, else the
// frame number of its text.
int16_t SequenceComboCode(const QComboBox& combo);
// True when the text shown is exactly one of the items, which becomes the
// selected one.
bool SequenceComboMatch(QComboBox& combo);

}  // namespace zk
