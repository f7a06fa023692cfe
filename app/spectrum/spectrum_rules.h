// The enable rule of Tools > Spectrum. Part of SpectrumInstall; apart so that
// tests of the menus can have the rules without the rest.
#pragma once

namespace zk {

void SpectrumRulesInstall();

}  // namespace zk
