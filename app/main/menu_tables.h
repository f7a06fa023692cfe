// What the main window's menus, popup menus and tool bar hold: every item's
// name, caption text id, help id, picture, shortcut and command, in menu
// order. The same text id serves as caption and help context id unless an
// entry says otherwise; a few captions are switched by state later on (see
// menu_rules.h).
#pragma once

#include <cstdint>
#include <vector>

#include "services/ui/commands/command_registry.h"

namespace zk {

// Menu pictures, by the index under which the menus name them.
enum MenuPicture : int16_t {
  kPicNone = -1,
  kPicOpen = 0,
  kPicCopyGraphics,
  kPicPrint,
  kPicSaveAs,
  kPicPrintPreview,
  kPicZoomIn,
  kPicZoomOut,
  kPicDisplayScreen,
  kPicDisplayWaveform,
  kPicDisplayReplay,
  kPicDisplayMeter,
  kPicSendWaveform1,
  kPicSendWaveform2,
  kPicDisplaySetup,
  kPicSendSetup,
  kPicConnect,
  kPicWhatsThis,
  kPicSpectrum,
  kPicCount
};
// The resource path of a menu picture.
const char* MenuPicturePath(int16_t picture);

struct MenuEntry {
  const char* name = nullptr;  // null: a separator
  int32_t textId = 0;
  int32_t helpId = 0;
  int16_t picture = kPicNone;
  Cmd cmd = Cmd::kCount;
  const char* shortcut = nullptr;
  bool checkable = false;
  bool isSeparator() const { return name == nullptr; }
};

struct MenuLayout {
  const char* name;
  int32_t textId;  // 0 for the popups, which have no caption
  std::vector<MenuEntry> items;
};

// The eight menus of the menu bar, left to right.
const std::vector<MenuLayout>& MainMenus();
// The popups: client area, screen, spectrum, setup and waveform windows,
// status bar and tool bar.
const std::vector<MenuLayout>& PopupMenus();

inline constexpr int16_t kToolButtonFirst = 1;
inline constexpr int16_t kToolButtonStop = 21;

struct ToolButton {
  int16_t number;
  Cmd cmd;
  int32_t tipId;
  int32_t helpLineId;  // 0: the button shows no help line
  int32_t helpId;
  const char* icon;
  bool startsGroup;  // a gap to the left of the button
  // Button 1 tells by its tip and help line whether a link is up.
  int32_t tipIdConnected = 0;
  int32_t helpLineIdConnected = 0;
};
// The buttons in their order on the bar; 11 and 12 do not exist.
const std::vector<ToolButton>& ToolButtons();
const ToolButton* FindToolButton(int16_t number);
bool MenuToolButtonExists(int16_t number);

// Help ids of the bars and the connection icons.
inline constexpr int32_t kHelpStatusBar = 16000;
inline constexpr int32_t kHelpProgressBar = 16014;
inline constexpr int32_t kHelpConnectedIcon = 16015;
inline constexpr int32_t kHelpNotConnectedIcon = 16016;
inline constexpr int32_t kHelpToolBar = 16200;
// Help lines of the four status bar panels, left to right.
inline constexpr int32_t kHelpLinePanels[4] = {16011, 16014, 16012, 16013};

}  // namespace zk
