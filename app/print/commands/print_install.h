// The printing module joins the program: the "Print" settings section and
// the workers of File > Page Setup, Print Setup, Print Preview and Print
// (and the Print tool button).
#pragma once

namespace zk {

void PrintInstall();

}  // namespace zk
