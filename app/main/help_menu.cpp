/*
 * Sends a Help menu item's text id to what it opens: a tab of the help window, a topic by its
 * context id, or the About box. The About box gets its facts from the application context at the
 * moment it is asked for.
 */
#include "main/help_menu.h"

#include "main/about/fm_about.h"
#include "main/app_context.h"
#include "main/help/help_service.h"
#include "main/help/help_text_ids.h"
#include "main/mf_main.h"

namespace zk {
namespace {

// The Help menu's items by text id.
constexpr int32_t kItemContents = 12491;
constexpr int32_t kItemIndex = 12492;
constexpr int32_t kItemFind = 12493;
// Text ids of the menu, not help context ids: item 12494 opens context 101.
constexpr int32_t kItemGettingStarted = 12494;
constexpr int32_t kItemHowTo = 12495;
constexpr int32_t kItemSupport = 12497;
constexpr int32_t kItemAbout = 12498;

}  // namespace

void HelpMenuCommand(int32_t textId) {
  switch (textId) {
    case kItemContents:
      HelpShowTab(HelpTab::kContents);
      break;
    case kItemIndex:
      HelpShowTab(HelpTab::kIndex);
      break;
    case kItemFind:
      HelpShowTab(HelpTab::kFind);
      break;
    case kItemGettingStarted:
      // The main window is passed as owner, but HelpShowContext ignores it and places the help by
      // the active modal widget.
      HelpShowContext(MfMain::instance(), help_text::kGettingStarted);
      break;
    case kItemHowTo:
      HelpShowContext(MfMain::instance(), help_text::kHowTo);
      break;
    case kItemSupport:
      HelpShowContext(MfMain::instance(), help_text::kSupport);
      break;
    case kItemAbout:
      AboutShow();
      break;
    default:
      break;
  }
}

void AboutShow() {
  const AppContext& app = appContext();
  // Picks the overload that takes AboutFacts, so this is no call to itself.
  AboutShow(AboutFacts{ProjVersionText(), app.programFolder, app.helpFilePath});
}

}  // namespace zk
