/*
 * Maps between position codes and combo rows: codes 1 to 5 are rows 0 to 4, and frames 0 to -99
 * are rows 5 to 104. This holds only when SequenceFillCombo runs on an empty box and
 * SequenceAddFrames after it.
 */
#include "services/ui/controls/position_combo.h"

#include <QApplication>
#include <QLineEdit>
#include <algorithm>

#include "services/core/texts/lang.h"

namespace zk {

void SequenceFillCombo(QComboBox& combo, TextId first) {
  for (int i = 0; i < kPositionNames; ++i) combo.addItem(LangText(first + i));
}

void SequenceAddFrames(QComboBox& combo) {
  for (int frame = 0; frame >= kOldestFrame; --frame) combo.addItem(QString::number(frame));
}

void SequenceSelectCombo(QComboBox& combo, int16_t code) {
  int index = -1;
  if (code >= 1 && code <= kPositionNames)
    index = code - 1;
  else if (code <= 0 && code >= kOldestFrame)
    index = kPositionNames - code;
  // A box without the frame rows ends at row 4, so frame -3 (row 8) selects nothing there.
  combo.setCurrentIndex(index < combo.count() ? index : -1);
}

int16_t SequenceComboCode(const QComboBox& combo) {
  const int index = combo.currentIndex();
  if (index >= 0 && index < kPositionNames) return static_cast<int16_t>(index + 1);
  // Row 7 shows "-2" and gives -2; text that is not a number gives 0.
  return static_cast<int16_t>(combo.currentText().toInt());
}

bool SequenceComboMatch(QComboBox& combo) {
  const int index = combo.findText(combo.currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (index < 0) return false;
  combo.setCurrentIndex(index);
  return true;
}

}  // namespace zk
