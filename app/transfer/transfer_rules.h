// The enable rules of the repeated transfer's commands: the transfer mode,
// the meter readings and the replay. Part of TransferInstall; apart so that
// tests of the menus can have the rules without the rest.
#pragma once

namespace zk {

void TransferRulesInstall();

}  // namespace zk
