// Text ids of the document files.
#pragma once

#include "zktexts.h"

namespace zk::files_text {

inline constexpr TextId kLoading = 10140;  // "Loading %s."
inline constexpr TextId kSaving = 10141;   // "Saving %s."

inline constexpr TextId kOpenTitle = 11800;
inline constexpr TextId kOpenAllFiles = 11820;
inline constexpr TextId kOpenBmp = 11821;
inline constexpr TextId kOpenCsv = 11822;
inline constexpr TextId kOpenZkf = 11824;
inline constexpr TextId kOpenPcx = 11829;
inline constexpr TextId kOpenTxt = 11830;

inline constexpr TextId kSaveTitle = 11900;
inline constexpr TextId kSaveBmp = 11920;
inline constexpr TextId kSaveCsv = 11921;
inline constexpr TextId kSaveZkf = 11923;
inline constexpr TextId kSaveHgl = 11925;
inline constexpr TextId kSavePcx = 11926;
inline constexpr TextId kSaveTxt = 11928;

inline constexpr TextId kUnknownType = 13600;
inline constexpr TextId kTooManyFiles = 13620;
inline constexpr TextId kFolderNotCreated = 13630;  // folder name, system's reason

inline constexpr TextId kContainerNotLoaded = 13900;  // file name
inline constexpr TextId kNotSaved = 13910;
inline constexpr TextId kContainerEmpty = 13920;  // file name
inline constexpr TextId kSheetNotLoaded = 13980;  // file name
inline constexpr TextId kSheetEmpty = 13990;      // file name

}  // namespace zk::files_text
