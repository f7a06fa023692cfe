// Ids of the texts that the window selection dialog names. Each control's
// text id is also its help id; the OK button's texts and the form's help id
// move by the purpose's offset.
#pragma once

#include "zktexts.h"

namespace zk::lists_text {

inline constexpr TextId kForm = 15700;
inline constexpr TextId kOk = 15701;
inline constexpr TextId kCancel = 15702;
inline constexpr TextId kHelp = 15705;
inline constexpr int32_t kHelpContext = 15707;
inline constexpr TextId kAll = 15710;
inline constexpr TextId kAllHelp = 15711;
inline constexpr TextId kClear = 15712;
inline constexpr TextId kClearHelp = 15713;
inline constexpr TextId kOkHelp = 15715;
inline constexpr TextId kList = 15718;
inline constexpr TextId kListHelp = 15719;

}  // namespace zk::lists_text
