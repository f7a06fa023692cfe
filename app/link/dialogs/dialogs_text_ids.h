// Ids of the captions, help lines and messages of the link's dialogs; a
// caption's id is also its control's help id unless a table says otherwise.
#pragma once

#include "zktexts.h"

namespace zk::dialogs_text {

// The connect box.
inline constexpr TextId kConnectCaption = 10700;
inline constexpr TextId kConnectCancel = 10702;
inline constexpr TextId kConnectTrying = 10710;

// The port dialog.
inline constexpr TextId kPortCaption = 10800;
inline constexpr TextId kPortCaptionConnected = 10833;
inline constexpr TextId kPortCancel = 10802;
inline constexpr TextId kPortClose = 10803;
inline constexpr TextId kPortHelp = 10805;
inline constexpr TextId kPortHelpContext = 10807;
inline constexpr TextId kPortListHelp = 10811;
inline constexpr TextId kBaudFrame = 10820;
// Option i (1..7) of the rate frame has caption kBaudOption + i; the frame's
// help line is kBaudOption itself.
inline constexpr TextId kBaudOption = 10821;
inline constexpr TextId kDisconnect = 10829;
inline constexpr TextId kDisconnectHelp = 10830;
inline constexpr TextId kConnect = 10831;
inline constexpr TextId kConnectHelp = 10832;
inline constexpr TextId kAdvanced = 10834;
inline constexpr TextId kAdvancedHelp = 10835;
inline constexpr TextId kPortPrefix = 10836;  // three characters, before the port number
inline constexpr TextId kPortLabel = 10837;

// The transfer dialog. Ids marked "+ kind" are offset by the kind shown
// (kTransferOffset): each kind has its own captions and help.
inline constexpr TextId kTransferGeometry = 11600;
inline constexpr TextId kTransferCancel = 11602;
inline constexpr TextId kTransferClose = 11603;
inline constexpr TextId kTransferHelp = 11605;
inline constexpr TextId kDataFrame = 11610;
inline constexpr TextId kDataFrameHelp = 11611;
inline constexpr TextId kDataScreens = 11612;
inline constexpr TextId kDataScreensHelp = 11613;
inline constexpr TextId kDataWaveforms = 11614;
inline constexpr TextId kDataWaveformsHelp = 11615;
inline constexpr TextId kTransferContext = 11616;      // + kind
inline constexpr TextId kTransferHelpContext = 11617;  // + kind
inline constexpr TextId kTransferCaption = 11618;      // + kind
inline constexpr TextId kTransferStart = 11619;        // + kind
inline constexpr TextId kTransferStartHelp = 11620;    // + kind
inline constexpr TextId kUpdateFrame = 11621;          // + kind
inline constexpr TextId kUpdateFrameHelp = 11622;      // + kind
inline constexpr TextId kSingle = 11623;               // + kind, help id only
inline constexpr TextId kTimesLabel = 11624;           // + kind
inline constexpr TextId kTimesHelp = 11625;            // + kind
inline constexpr TextId kContinuous = 11626;           // + kind
inline constexpr TextId kIntervalLabel = 11627;        // + kind
inline constexpr TextId kIntervalHelp = 11628;         // + kind
inline constexpr TextId kIntervalBox = 11629;          // + kind
inline constexpr TextId kIntervalUnits = 11630;        // + kind
inline constexpr TextId kResultFrame = 11631;          // + kind
inline constexpr TextId kResultFrameHelp = 11632;      // + kind
inline constexpr TextId kResultOverwrite = 11633;      // + kind
inline constexpr TextId kResultNew = 11634;            // + kind
inline constexpr TextId kResultRecord = 11635;         // + kind
inline constexpr TextId kResultModeHelp = 11636;       // + kind
inline constexpr TextId kResultSeparate = 11637;       // + kind
inline constexpr TextId kResultOneWindow = 11638;      // + kind
inline constexpr TextId kResultWindowsHelp = 11639;    // + kind
inline constexpr TextId kBadInterval = 14150;
inline constexpr TextId kBadCount = 14160;

// The recorder dialog.
inline constexpr TextId kRecCaption = 18500;
inline constexpr TextId kRecStart = 18501;
inline constexpr TextId kRecCancel = 18502;
inline constexpr TextId kRecHelp = 18505;
inline constexpr TextId kRecHelpContext = 18507;
inline constexpr TextId kRecFolderLabel = 18510;
inline constexpr TextId kRecNameLabel = 18511;
inline constexpr TextId kRecTypeLabel = 18512;
inline constexpr TextId kRecFrame = 18513;
inline constexpr TextId kRecFrameHelp = 18515;
inline constexpr TextId kRecStartHelp = 18516;
inline constexpr TextId kRecBrowseHelp = 18517;
inline constexpr TextId kRecFolderHelp = 18518;
inline constexpr TextId kRecNameHelp = 18519;
inline constexpr TextId kRecTypeHelp = 18520;
inline constexpr TextId kRecBrowse = 18521;
inline constexpr TextId kRecNameBox = 18522;
inline constexpr TextId kRecFolderBox = 18523;
inline constexpr TextId kRecTypeBox = 18524;
inline constexpr TextId kRecFolderExists = 14200;
inline constexpr TextId kRecBadName = 14210;
inline constexpr TextId kRecNoFolder = 14220;
// The file types a recording writes, each ending in "(*." type ")".
inline constexpr TextId kTypeBmp = 11920;
inline constexpr TextId kTypeCsv = 11921;
inline constexpr TextId kTypeContainer = 11923;
inline constexpr TextId kTypePcx = 11926;
inline constexpr TextId kTypeTxt = 11928;

}  // namespace zk::dialogs_text
