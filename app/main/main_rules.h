// The enable rules of the main window's own commands: Exit, the two bars,
// What's This, Help and Stop.
#pragma once

namespace zk {

void MainRulesInstall();

}  // namespace zk
