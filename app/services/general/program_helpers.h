// Helpers that touch the user's system, memory blocks or controls.
#pragma once

#include <QAbstractButton>
#include <cstdint>

namespace zk {

// The user's locale measures in the metric system (the page layout chooses
// millimetres or inches by it).
bool GeneralIsMetric();
// Always true here: the menus take the branch of the modern platform.
bool GeneralIsWinNT();
// Frees the movable memory block of a non-zero handle and sets it to 0.
void GeneralFreeGlobal(uint32_t& handle);
// A check box ticked or an option button chosen.
bool GeneralGetCheck(const QAbstractButton& control);
void GeneralSetCheck(QAbstractButton& control, bool flag);

}  // namespace zk
