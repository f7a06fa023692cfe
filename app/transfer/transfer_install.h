// The repeated transfer and the recording install themselves: their
// settings sections, the counter the window layer resets, the menu they
// update, the reset when another model identifies, and the commands that
// open the transfer dialog.
#pragma once

namespace zk {

void TransferInstall();

}  // namespace zk
