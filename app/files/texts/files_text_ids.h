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

inline constexpr TextId kTooManyPoints = 13610;  // the most points
// The file that could not be opened, the files chosen after it.
inline constexpr TextId kFilesNotOpened = 13640;
inline constexpr TextId kBmpNotRead = 13650;   // file name
inline constexpr TextId kBmpCutShort = 13655;  // file name

// Each of these takes the file name.
inline constexpr TextId kTableNotRead = 13700;
inline constexpr TextId kTableNoCurve = 13710;
inline constexpr TextId kTableBadDate = 13720;
inline constexpr TextId kTableBadCurve = 13730;
inline constexpr TextId kTableNotCurves = 13740;
inline constexpr TextId kTableGroupsSkipped = 13750;
inline constexpr TextId kTableNotCreated = 13760;
inline constexpr TextId kTableSeparators = 13770;
inline constexpr TextId kTableRounded = 13780;  // file name, how many values
inline constexpr TextId kTableRoundedOne = 13781;
// A container saved: file name, how many values (one: the file name).
inline constexpr TextId kSavedAtSteps = 13785;
inline constexpr TextId kSavedAtStepsOne = 13786;
// file name, how many values, sample, curve, group, the cell's number (one:
// the same without how many)
inline constexpr TextId kTableValuesDiffer = 13784;
inline constexpr TextId kTableValueDiffers = 13788;
inline constexpr TextId kTableNoValue = 13787;  // a cell that holds no number
// File name, the first group not opened.
inline constexpr TextId kTableGroupsNotOpened = 13790;

inline constexpr TextId kCurveNotRead = 13800;  // file name
inline constexpr TextId kCurveVersion = 13810;
inline constexpr TextId kCurveWidth = 13830;
inline constexpr TextId kCurveMemory = 13840;
inline constexpr TextId kCurveColourTable = 13850;
inline constexpr TextId kCurveKind = 13860;

inline constexpr TextId kContainerNotLoaded = 13900;  // file name
inline constexpr TextId kNotSaved = 13910;
inline constexpr TextId kContainerEmpty = 13920;  // file name
inline constexpr TextId kWindowNotRead = 13930;   // file name, the window's place in it
inline constexpr TextId kSheetNotLoaded = 13980;  // file name
inline constexpr TextId kSheetEmpty = 13990;      // file name

inline constexpr TextId kHglNotWritten = 14000;
inline constexpr TextId kPcxNotRead = 14050;  // file name
inline constexpr TextId kPcxNotWritten = 14060;

}  // namespace zk::files_text
