// Ids of the texts and help contexts of the About box and the version window.
#pragma once

#include "zktexts.h"

namespace zk::about_text {

// The About box: form, labels, picture (position only) and buttons.
inline constexpr TextId kAbout = 10000;
inline constexpr TextId kAboutClose = 10003;
inline constexpr TextId kAboutHelp = 10005;
inline constexpr int32_t kAboutHelpContext = 10007;
inline constexpr TextId kPicture = 10010;
inline constexpr TextId kInfoButton = 10011;
inline constexpr TextId kInfoButtonHelp = 10012;
inline constexpr TextId kProduct = 10013;
inline constexpr TextId kUse = 10014;
inline constexpr TextId kCopyright = 10015;
inline constexpr TextId kVersion = 10016;  // "Version: %s"
inline constexpr TextId kTrademark = 10018;
inline constexpr int32_t kPictureWhatsThis = 10019;

// The version window.
inline constexpr TextId kInfo = 18100;
inline constexpr TextId kInfoClose = 18103;
inline constexpr TextId kInfoHelp = 18105;
inline constexpr int32_t kInfoHelpContext = 18107;
inline constexpr TextId kNameTitle = 18110;
inline constexpr TextId kFileTitle = 18111;
inline constexpr TextId kProductTitle = 18112;
inline constexpr TextId kFrameHelp = 18113;
inline constexpr TextId kNoVersion = 18114;  // "?.?.?.?"
// First ids of the columns of the program rows and of the system rows; the
// product columns' captions are one below their What's-This ids.
inline constexpr TextId kName = 18120;
inline constexpr TextId kFile = 18131;
inline constexpr TextId kProductCaption = 18142;
inline constexpr int32_t kProductWhatsThis = 18143;
inline constexpr TextId kSysName = 18170;
inline constexpr TextId kSysFile = 18177;
inline constexpr TextId kSysProductCaption = 18184;
inline constexpr int32_t kSysProductWhatsThis = 18185;

}  // namespace zk::about_text
