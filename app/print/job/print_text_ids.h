// Texts of the printing commands.
#pragma once

#include "zktexts.h"

namespace zk::print_text {

inline constexpr TextId kPrinting = 10130;
inline constexpr TextId kPrintingPage = 10131;  // "%s of %s"
inline constexpr TextId kDrawingPicture = 10132;
inline constexpr TextId kNoPrinter = 13100;
inline constexpr TextId kPrinterUnusable = 13110;
inline constexpr TextId kPageFull = 13120;  // "%s": the most items a page holds

}  // namespace zk::print_text
