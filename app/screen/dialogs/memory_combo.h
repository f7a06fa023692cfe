// The memory combos of the screen selection dialogs: filled with the
// memories' items, and read back only as one of those items. The combo is
// editable, so a text typed into it that names no item is refused with a
// message instead of being read as a memory number.
#pragma once

#include <QComboBox>
#include <vector>

#include "screen/dialogs/selection_rules.h"

namespace zk {

void FillMemoryCombo(QComboBox& combo, const std::vector<MemoryItem>& items, int selected);
// The item the combo's text names; null (after the message, with the focus
// back in the combo) when it names none.
const MemoryItem* MemoryComboChoice(QComboBox& combo, const std::vector<MemoryItem>& items);

}  // namespace zk
