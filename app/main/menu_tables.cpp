/*
 * Builds the fixed tables behind the main window's menu bar, popup menus and tool bar, and hands
 * them out read-only. Small helpers turn one row into a MenuEntry, builder functions list the rows
 * in display order, and each public getter for a table runs its builder once and keeps the result
 * in a static, so pointers into it stay valid. Rows are tied to the rest of the program by text
 * and help ids, by command, and by the entry name under which the window files its action. Menu
 * pictures are indexes into kPicturePaths, while tool buttons carry their icon path directly.
 */
#include "main/menu_tables.h"

#include <algorithm>
#include <array>

namespace zk {
namespace {

// The text id is stored twice, as caption and as help id, so 12401 serves the Open item for both.
// A row that needs another help id sets it afterwards, as popupMenus does. Strings are kept as
// bare pointers and must outlive the tables, which literals do.
MenuEntry item(const char* name, int32_t textId, Cmd cmd, int16_t picture = kPicNone,
               const char* shortcut = nullptr) {
  return {name, textId, textId, picture, cmd, shortcut, false};
}
// The checkable flag decides more than looks: tickCommand in mf_main.cpp ticks checkable items
// only, so a toggle command listed with item() runs but shows no tick.
MenuEntry check(const char* name, int32_t textId, Cmd cmd, const char* shortcut = nullptr) {
  return {name, textId, textId, kPicNone, cmd, shortcut, true};
}
// The member defaults leave the name null, and that alone makes isSeparator() true. The command
// stays kCount and is not registered, since addEntry returns before it reads it.
MenuEntry sep() { return {}; }

// Entry names must be unique across main menus and popups together, because the window files all
// actions in one map and a second equal name would replace the first. Ids need not ascend: the
// instrument menu has 12476 and 12477 between 12449 and 12447.
std::vector<MenuLayout> mainMenus() {
  return {
      {"MnFile",
       12400,
       {item("MnFileOpen", 12401, Cmd::kFileOpen, kPicOpen, "Ctrl+O"),
        item("MnFileClose", 12402, Cmd::kFileClose),
        item("MnFileSaveAs", 12403, Cmd::kFileSaveAs, kPicSaveAs, "Ctrl+S"), sep(),
        item("MnFilePageSetup", 12404, Cmd::kPageSetup), item("MnFilePrintSetup", 12405, Cmd::kPrintSetup),
        item("MnFilePrintPreview", 12406, Cmd::kPrintPreview, kPicPrintPreview),
        item("MnFilePrint", 12407, Cmd::kPrintAsk, kPicPrint, "Ctrl+P"), sep(),
        item("MnFileExit", 12408, Cmd::kExit)}},
      {"MnEdit",
       12412,
       {item("MnEditCopyGraphics", 12413, Cmd::kCopyGraphics, kPicCopyGraphics, "Ctrl+G"),
        item("MnEditCopyData", 12414, Cmd::kCopyData), sep(), item("MnEditCopyWv", 12415, Cmd::kCopyWaveform),
        item("MnEditDelWv", 12416, Cmd::kDeleteWaveform)}},
      {"MnView",
       12420,
       {check("MnViewCursors", 12421, Cmd::kToggleCursors, "Ctrl+U"),
        check("MnViewDatablock", 12422, Cmd::kToggleDataBlock, "Ctrl+B"),
        check("MnViewDescription", 12423, Cmd::kToggleDescription, "Ctrl+D"),
        item("MnViewGrid", 12424, Cmd::kGridDialog), item("MnViewActiveWv", 12425, Cmd::kActiveWaveform),
        check("MnViewSingleCurve", 12426, Cmd::kSingleCurve),
        check("MnViewAllYscales", 12427, Cmd::kAllYScales), check("MnViewRatio", 12428, Cmd::kRatio),
        item("MnViewReplay", 12429, Cmd::kViewReplay), sep(),
        item("MnViewZoomIn", 12430, Cmd::kZoomIn, kPicZoomIn, "Ctrl+Z"),
        item("MnViewZoomOut", 12431, Cmd::kZoomOut, kPicZoomOut),
        item("MnViewZoomReset", 12432, Cmd::kZoomReset, kPicNone, "Ctrl+R"), sep(),
        check("MnViewToolbar", 12433, Cmd::kToggleToolBar),
        check("MnViewStatusbar", 12434, Cmd::kToggleStatusBar)}},
      {"MnInstr",
       12440,
       {item("MnInstrDispSc", 12441, Cmd::kDisplayScreens, kPicDisplayScreen, "Ctrl+I"),
        item("MnInstrDispWv", 12443, Cmd::kDisplayWaveforms, kPicDisplayWaveform, "Ctrl+W"),
        item("MnInstrDispReplay", 12444, Cmd::kDisplayReplay, kPicDisplayReplay, "Ctrl+Y"),
        item("MnInstrDispMt", 12445, Cmd::kMeterReadings, kPicDisplayMeter, "Ctrl+L"),
        item("MnInstrDispSu", 12446, Cmd::kDisplaySetups, kPicDisplaySetup),
        item("MnInstrTransferMode", 12449, Cmd::kTransferMode), sep(),
        item("MnInstrSendWv1", 12476, Cmd::kSendWaveform1, kPicSendWaveform1),
        item("MnInstrSendWv2", 12477, Cmd::kSendWaveform2, kPicSendWaveform2),
        item("MnInstrSendSu", 12447, Cmd::kSendSetups, kPicSendSetup), sep(),
        item("MnInstrControl", 12448, Cmd::kControlPanel),
        item("MnInstrConnect", 12450, Cmd::kConnectDialog, kPicConnect)}},
      {"MnTools", 12460, {item("MnToolsSpectrum", 12461, Cmd::kToolsSpectrum, kPicSpectrum)}},
      {"MnOptions",
       12470,
       {item("MnOptionsDescription", 12471, Cmd::kAddDescription),
        item("MnOptionsColor", 12472, Cmd::kColors),
        item("MnOptionsTitle", 12474, Cmd::kTitles, kPicNone, "Ctrl+T"),
        item("MnOptionsScale", 12475, Cmd::kScales)}},
      {"MnWindow",
       12480,
       {item("MnWindowCascade", 12481, Cmd::kCascade, kPicNone, "Shift+F5"),
        item("MnWindowTileHoriz", 12482, Cmd::kTileHorizontal, kPicNone, "Shift+F4"),
        item("MnWindowTileVert", 12483, Cmd::kTileVertical, kPicNone, "Shift+F6"),
        check("MnWindowAutotile", 12484, Cmd::kAutoTile),
        item("MnWindowArrangeIcons", 12485, Cmd::kArrangeIcons), sep(),
        item("MnWindowDefSize", 12486, Cmd::kDefaultSize), sep(),
        item("MnWindowClose", 12487, Cmd::kWindowClose, kPicNone, "Ctrl+F4"),
        item("MnWindowCloseAll", 12488, Cmd::kWindowCloseAll)}},
      {"MnHelp",
       12490,
       {item("MnHelpContents", 12491, Cmd::kHelpContents), item("MnHelpIndex", 12492, Cmd::kHelpIndex),
        item("MnHelpSearch", 12493, Cmd::kHelpFind), sep(),
        item("MnHelpGettingStarted", 12494, Cmd::kHelpGettingStarted),
        item("MnHelpHowTo", 12495, Cmd::kHelpHowTo), sep(),
        item("MnHelpWhatsThis", 12496, Cmd::kWhatsThis, kPicWhatsThis), sep(),
        item("MnHelpSupport", 12497, Cmd::kHelpSupport), item("MnHelpAbout", 12498, Cmd::kAbout)}},
  };
}

// Popup items run their main-menu namesake's command, except that Print on a
// document window opens the print preview.
std::vector<MenuLayout> popupMenus() {
  // Runs the same toggle as the View menu's status bar item, but with its own caption, 12467, and
  // without a tick, since item() makes it not checkable.
  MenuEntry hideStatus = item("SbMnHide", 12467, Cmd::kToggleStatusBar);
  // 12434 is the id of MnViewStatusbar, so Hide leads to the same help although its caption
  // differs. The tool bar's Hide does likewise with 12433.
  hideStatus.helpId = 12434;
  MenuEntry hideTool = item("TbMnHide", 12465, Cmd::kToggleToolBar);
  hideTool.helpId = 12433;
  // Popups are found by layout name: popupClient, popupToolBar and popupStatusBar ask for ClMn,
  // TbMn and SbMn, so a name changed here must change there too. The titles command has caption
  // 12473 in the screen and setup popups, but 12474 in the spectrum and waveform ones.
  return {
      {"ClMn",
       0,
       {item("ClMnFileOpen", 12401, Cmd::kFileOpen, kPicOpen), sep(),
        check("ClMnViewToolbar", 12433, Cmd::kToggleToolBar),
        check("ClMnViewStatusbar", 12434, Cmd::kToggleStatusBar), sep(),
        item("ClMnInstrDispSc", 12441, Cmd::kDisplayScreens, kPicDisplayScreen),
        item("ClMnInstrDispWv", 12443, Cmd::kDisplayWaveforms, kPicDisplayWaveform),
        item("ClMnInstrDispRp", 12444, Cmd::kDisplayReplay, kPicDisplayReplay),
        item("ClMnInstrDispMt", 12445, Cmd::kMeterReadings, kPicDisplayMeter),
        item("ClMnInstrDispSu", 12446, Cmd::kDisplaySetups, kPicDisplaySetup), sep(),
        item("ClMnInstrControl", 12448, Cmd::kControlPanel),
        item("ClMnInstrConnect", 12450, Cmd::kConnectDialog, kPicConnect)}},
      {"ScMn",
       0,
       {item("ScMnFilePrint", 12407, Cmd::kPrintPreview, kPicPrint), sep(),
        item("ScMnEditCopyGraphics", 12413, Cmd::kCopyGraphics, kPicCopyGraphics), sep(),
        check("ScMnViewRatio", 12428, Cmd::kRatio),
        check("ScMnViewDescription", 12423, Cmd::kToggleDescription),
        item("ScMnViewRp", 12429, Cmd::kViewReplay), sep(), item("ScMnOptionsColor", 12472, Cmd::kColors),
        item("ScMnOptionsTitle", 12473, Cmd::kTitles)}},
      {"SpMn",
       0,
       {item("SpMnFilePrint", 12407, Cmd::kPrintPreview, kPicPrint), sep(),
        item("SpMnEditCopyGraphics", 12413, Cmd::kCopyGraphics, kPicCopyGraphics),
        item("SpMnEditCopyData", 12414, Cmd::kCopyData), sep(),
        check("SpMnViewCursors", 12421, Cmd::kToggleCursors),
        check("SpMnViewDatablock", 12422, Cmd::kToggleDataBlock),
        check("SpMnViewDescription", 12423, Cmd::kToggleDescription),
        item("SpMnViewGrid", 12424, Cmd::kGridDialog), sep(),
        item("SpMnViewZoomIn", 12430, Cmd::kZoomIn, kPicZoomIn),
        item("SpMnViewZoomOut", 12431, Cmd::kZoomOut, kPicZoomOut), sep(),
        item("SpMnOptionsColor", 12472, Cmd::kColors), item("SpMnOptionsTitle", 12474, Cmd::kTitles),
        item("SpMnOptionsScale", 12475, Cmd::kScales)}},
      {"SuMn",
       0,
       {item("SuMnFilePrint", 12407, Cmd::kPrintPreview, kPicPrint), sep(),
        item("SuMnEditCopyGraphics", 12413, Cmd::kCopyGraphics, kPicCopyGraphics), sep(),
        check("SuMnViewDatablock", 12422, Cmd::kToggleDataBlock),
        check("SuMnViewDescription", 12423, Cmd::kToggleDescription), sep(),
        item("SuMnInstrSendSu", 12447, Cmd::kSendSetups, kPicSendSetup), sep(),
        item("SuMnOptionsColor", 12472, Cmd::kColors), item("SuMnOptionsTitle", 12473, Cmd::kTitles)}},
      {"WvMn",
       0,
       {item("WvMnFilePrint", 12407, Cmd::kPrintPreview, kPicPrint),
        sep(),
        item("WvMnEditCopyGraphics", 12413, Cmd::kCopyGraphics, kPicCopyGraphics),
        item("WvMnEditCopyData", 12414, Cmd::kCopyData),
        sep(),
        check("WvMnViewCursors", 12421, Cmd::kToggleCursors),
        check("WvMnViewDatablock", 12422, Cmd::kToggleDataBlock),
        check("WvMnViewDescription", 12423, Cmd::kToggleDescription),
        item("WvMnViewGrid", 12424, Cmd::kGridDialog),
        check("WvMnViewSingleCurve", 12426, Cmd::kSingleCurve),
        item("WvMnViewRp", 12429, Cmd::kViewReplay),
        sep(),
        item("WvMnViewZoomIn", 12430, Cmd::kZoomIn, kPicZoomIn),
        item("WvMnViewZoomOut", 12431, Cmd::kZoomOut, kPicZoomOut),
        sep(),
        item("WvMnToolsSpectrum", 12461, Cmd::kToolsSpectrum, kPicSpectrum),
        sep(),
        item("WvMnOptionsColor", 12472, Cmd::kColors),
        item("WvMnOptionsTitle", 12474, Cmd::kTitles),
        item("WvMnOptionsScale", 12475, Cmd::kScales)}},
      {"SbMn", 0, {hideStatus}},
      {"TbMn", 0, {hideTool}},
  };
}

// Numbers identify the buttons and differ from positions: 13 follows 10, so button 13 sits at
// index 10. menuUpdateState also uses the number as an index into its pass result, so a new high
// number must fit there. The last two ids are filled for button 1 only; elsewhere they stay 0,
// which toolHelpLine takes as having no separate connected line.
std::vector<ToolButton> toolButtons() {
  return {
      {1, Cmd::kConnectDialog, 16254, 16257, 16256, ":/icons/connect.svg", false, 16255, 16259},
      {2, Cmd::kFileOpen, 16200, 16201, 16201, ":/icons/open.svg", true},
      {3, Cmd::kFileSaveAs, 16202, 16203, 16203, ":/icons/save-as.svg", false},
      {4, Cmd::kPrintActive, 16206, 16207, 16207, ":/icons/print.svg", true},
      {5, Cmd::kPrintPreview, 16208, 16209, 16209, ":/icons/print-preview.svg", false},
      {6, Cmd::kCopyGraphics, 16210, 16211, 16211, ":/icons/copy-graphics.svg", true},
      {7, Cmd::kActualScreen, 16220, 16221, 16221, ":/icons/actual-screen.svg", true},
      {8, Cmd::kDisplayScreens, 16224, 16225, 16225, ":/icons/screens.svg", false},
      {9, Cmd::kReadInputA, 16232, 16233, 16233, ":/icons/input-a.svg", true},
      {10, Cmd::kReadInputB, 16234, 16235, 16235, ":/icons/input-b.svg", false},
      {13, Cmd::kReadInputsAB, 16236, 16237, 16237, ":/icons/inputs-ab.svg", false},
      {14, Cmd::kDisplayWaveforms, 16230, 16231, 16231, ":/icons/waveforms.svg", false},
      {15, Cmd::kSendWaveform1, 16244, 16245, 16245, ":/icons/send-waveform-1.svg", false},
      {16, Cmd::kSendWaveform2, 16246, 16247, 16247, ":/icons/send-waveform-2.svg", false},
      {17, Cmd::kDisplaySetups, 16240, 16241, 16241, ":/icons/setup.svg", true},
      {18, Cmd::kSendSetups, 16242, 16243, 16243, ":/icons/send-setup.svg", false},
      {19, Cmd::kDisplayReplay, 16222, 16223, 16223, ":/icons/replay.svg", true},
      {20, Cmd::kMeterReadings, 16238, 16239, 16239, ":/icons/meter.svg", true},
      // The stop button's help line is its tip's wording: the table has no
      // line of its own for it, and an empty line would leave the user
      // without a hint on the one button that ends a transfer.
      {21, Cmd::kStop, 16276, 16276, 16277, ":/icons/stop.svg", true},
      {22, Cmd::kZoomIn, 16280, 16281, 16281, ":/icons/zoom-in.svg", true},
      {23, Cmd::kZoomOut, 16282, 16283, 16283, ":/icons/zoom-out.svg", false},
      {24, Cmd::kPreviousRecord, 16226, 16227, 16227, ":/icons/previous-record.svg", true},
      {25, Cmd::kNextRecord, 16228, 16229, 16229, ":/icons/next-record.svg", false},
      {26, Cmd::kWhatsThis, 16272, 16273, 16273, ":/icons/whats-this.svg", true},
  };
}

// Indexed by MenuPicture, so the paths must keep the order of that enum: kPicOpen is 0 and
// open.svg stands first, kPicSpectrum is 17 and spectrum.svg stands last. One path too many fails
// to compile, but one too few leaves a null at the end, which shows only as a missing icon.
constexpr std::array<const char*, kPicCount> kPicturePaths = {
    ":/icons/open.svg",
    ":/icons/copy-graphics.svg",
    ":/icons/print.svg",
    ":/icons/save-as.svg",
    ":/icons/print-preview.svg",
    ":/icons/zoom-in.svg",
    ":/icons/zoom-out.svg",
    ":/icons/screens.svg",
    ":/icons/waveforms.svg",
    ":/icons/replay.svg",
    ":/icons/meter.svg",
    ":/icons/send-waveform-1.svg",
    ":/icons/send-waveform-2.svg",
    ":/icons/setup.svg",
    ":/icons/send-setup.svg",
    ":/icons/connect.svg",
    ":/icons/whats-this.svg",
    ":/icons/spectrum.svg",
};

}  // namespace

const char* MenuPicturePath(int16_t picture) {
  // kPicNone is -1 and leaves here, as does anything from kPicCount, 18, upwards. Without the
  // negative test the cast below would turn -1 into a huge index and at() would throw.
  if (picture < 0 || picture >= kPicCount) return nullptr;
  return kPicturePaths.at(static_cast<std::size_t>(picture));
}

// Built on the first call and then shared. A function-local static is initialized once even if
// several threads arrive together, and the vector does not change afterwards, so callers may keep
// references to its entries.
const std::vector<MenuLayout>& MainMenus() {
  static const std::vector<MenuLayout> menus = mainMenus();
  return menus;
}

const std::vector<MenuLayout>& PopupMenus() {
  static const std::vector<MenuLayout> menus = popupMenus();
  return menus;
}

// FindToolButton hands out pointers into this vector, so it must stay const: adding a button at
// run time could move the elements and leave those pointers dangling.
const std::vector<ToolButton>& ToolButtons() {
  static const std::vector<ToolButton> buttons = toolButtons();
  return buttons;
}

// Searches by the number field, since the gap at 11 and 12 rules out using it as an index. The
// result belongs to the static table; null means no such button, as for 0, 11 or 27.
const ToolButton* FindToolButton(int16_t number) {
  const auto& buttons = ToolButtons();
  const auto it = std::find_if(buttons.begin(), buttons.end(),
                               [number](const ToolButton& b) { return b.number == number; });
  return it != buttons.end() ? &*it : nullptr;
}

bool MenuToolButtonExists(int16_t number) { return FindToolButton(number) != nullptr; }

}  // namespace zk
