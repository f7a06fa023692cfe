// Texts of the printing dialogs.
#pragma once

#include "zktexts.h"

namespace zk::dialogs_text {

// "Print", the title of the dialog that names the PDF file.
inline constexpr TextId kPrintTitle = 16206;
// The menu item "Print Set&up...", the title of its dialog.
inline constexpr TextId kPrintSetupTitle = 12405;

}  // namespace zk::dialogs_text
