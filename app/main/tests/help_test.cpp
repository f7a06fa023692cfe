// Help by context id: every id the program uses leads to a page that ships,
// the help window shows it, the Help menu and F1 and What's-This reach it, and
// missing help is told once (and never over the message box).
#include <gtest/gtest.h>

#include <QFile>
#include <QHelpEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <set>

#include "link/dialogs/dialogs_text_ids.h"
#include "main/about/about_text_ids.h"
#include "main/help/help_index.h"
#include "main/help/help_service.h"
#include "main/help/help_text_ids.h"
#include "main/help_menu.h"
#include "main/menu_tables.h"
#include "screen/hpgl/hgl_load.h"
#include "screen/tests/hpgl_window_fixture.h"
#include "services/core/hooks/scoped_hooks.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/msgbox/msgbox_text_ids.h"
#include "services/ui/whatsthis/help_ids.h"
#include "zktest/scripted_message_box.h"
#include "zktest/text_fixture.h"

namespace {

using namespace zk;

// The macro must be a string literal, as it is joined to the path at compile time. The closing
// slash is needed because file names are appended to the folder as they are.
QString shippedHelp() { return QStringLiteral(ZK_TEST_PROGRAM_DIR "/help/"); }

class HelpTest : public ::testing::Test {
 protected:
  HelpTest() {
    // The hook reads the member at each call, so a test changes the help folder by assigning to
    // `folder`.
    hooks_->folder = [this] { return folder; };
  }
  // A help window a test left open would still be there for the next one. This body runs before
  // the members are destroyed, so the hooks are still in place while the window goes.
  ~HelpTest() override {
    if (HelpWindow* w = HelpWindowIfOpen()) delete w;
  }

  // Empty when no window is open or the window is hidden, so comparing the result with a page name
  // also checks that the user can see it.
  QString shownPage() const {
    const HelpWindow* w = HelpWindowIfOpen();
    return w != nullptr && w->isVisible() ? w->currentPage() : QString();
  }

  zk::test::ShippedTexts texts;
  QString folder = shippedHelp();

 private:
  // Declared after `folder` and so destroyed before it, since the hook set in the constructor
  // reads that member.
  ScopedHooks<HelpHooks> hooks_{helpHooks()};
};

// Every id the program shows help for: each text of the table doubles as the
// help id of its control, form or message, a message box's Help button opens
// its id + 7, and the menus, the tool bar and the forms name their own.
std::set<int32_t> contextIdsInUse() {
  std::set<int32_t> ids{help_text::kGettingStarted,
                        help_text::kHowTo,
                        help_text::kSupport,
                        about_text::kAboutHelpContext,
                        about_text::kInfoHelpContext,
                        dialogs_text::kPortHelpContext,
                        msgbox_text::kErrorHelp,
                        kHelpStatusBar,
                        kHelpProgressBar,
                        kHelpConnectedIcon,
                        kHelpNotConnectedIcon,
                        kHelpToolBar};
  // Below this the table holds no window's text (8000 names its language).
  constexpr TextId kFirstWindowText = 10000;
  constexpr TextId kLastText = 19999;
  constexpr int32_t kMessageHelpOffset = 7;
  for (TextId id = kFirstWindowText; id <= kLastText; ++id) {
    if (zk::test::ShippedTexts::text(id).isEmpty()) continue;
    ids.insert(id);
    // A text with id 12501 adds 12501 and 12508. Where such a sum is also the id of another text,
    // the set keeps it once.
    ids.insert(id + kMessageHelpOffset);
  }
  // The tables are walked by address, so neither is copied into the list.
  for (const auto* layouts : {&MainMenus(), &PopupMenus()}) {
    for (const MenuLayout& layout : *layouts) {
      // A layout with text id 0 names no help; adding the 0 would make the test demand a page for
      // it.
      if (layout.textId != 0) ids.insert(layout.textId);
      for (const MenuEntry& e : layout.items) {
        if (!e.isSeparator()) ids.insert(e.helpId);
      }
    }
  }
  for (const ToolButton& b : ToolButtons()) ids.insert(b.helpId);
  return ids;
}

TEST_F(HelpTest, EveryHelpContextIdInUseLeadsToAPageThatShips) {
  HelpIndex index;
  ASSERT_TRUE(index.load(folder));
  const std::set<int32_t> ids = contextIdsInUse();
  // Without this check an unread text table would leave only the named ids and those of the menus
  // and tool bar, and the test could pass having checked few of them.
  ASSERT_GT(ids.size(), 1000u) << "the text table was not read";
  // A missing page or file ends the test at the first such id, while a missing anchor is reported
  // and the loop goes on.
  for (const int32_t id : ids) {
    const QString page = index.pageFor(id);
    ASSERT_FALSE(page.isEmpty()) << "no page for help id " << id;
    QFile file(folder + HelpPageFile(page));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << page.toStdString() << " for help id " << id;
    // For "menus.html#file" this gives "file". A page without '#' gives an empty string, and then
    // the file's existence is enough.
    const QString anchor = page.section(u'#', 1);
    if (!anchor.isEmpty()) {
      EXPECT_TRUE(file.readAll().contains(QStringLiteral("id=\"%1\"").arg(anchor).toUtf8()))
          << page.toStdString() << " has no anchor for help id " << id;
    }
  }
}

TEST_F(HelpTest, EachIdOpensItsPageInTheHelpWindow) {
  zk::test::ScriptedMessageBox boxes;
  const std::map<int32_t, QString> cases{
      {10907, "control-panel.html"},
      {18107, "version-info.html"},
      {12401, "menus.html#file"},
      {16200, "main-window.html#tool-bar"},
      {help_text::kSupport, "support.html"},
      {18611, "remote-control.html"},
  };
  // Nothing here closes the window between the cases, so each id has to replace the page shown
  // before it.
  for (const auto& [id, page] : cases) {
    HelpShowContext(nullptr, id);
    EXPECT_EQ(shownPage(), page) << id;
  }
  EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shown().join(u'\n').toStdString();
}

TEST_F(HelpTest, MissingHelpIsToldOnceUnlessTheMessageBoxIsOpen) {
  QTemporaryDir dir;
  const QString broken = dir.path() + QStringLiteral("/help/");
  ASSERT_TRUE(QDir().mkpath(broken));
  QFile contexts(broken + kHelpContextsFile);
  ASSERT_TRUE(contexts.open(QIODevice::WriteOnly));
  // The index covers 10907, but no page is written beside it, so the lookup succeeds and only the
  // page's file is missing.
  contexts.write("10900-10999 control-panel.html\n");
  // Closing flushes the line to disk before the help code reads the index.
  contexts.close();

  struct Case {
    const char* what;
    QString folder;
    int32_t id;
    bool boxShowing;
    int messages;
  };
  const Case cases[] = {
      {"no help folder", dir.path() + QStringLiteral("/nowhere/"), 10907, false, 1},
      {"no folder configured", QString(), 10907, false, 1},
      {"the page is missing", broken, 10907, false, 1},
      {"the index names no page", shippedHelp(), 99999, false, 1},
      {"asked from the open message box", dir.path() + QStringLiteral("/nowhere/"), 10907, true, 0},
      {"help is there", shippedHelp(), 10907, false, 0},
  };
  for (const Case& c : cases) {
    // A new recorder for each case, so the count below holds that case's messages only.
    zk::test::ScriptedMessageBox boxes;
    folder = c.folder;
    msgBoxRequest().showing = c.boxShowing;
    HelpShowContext(nullptr, c.id);
    // Reset before the assertions, because a failed ASSERT returns from the test and would leave
    // the shared flag set for later ones.
    msgBoxRequest().showing = false;
    ASSERT_EQ(static_cast<int>(boxes.shown().size()), c.messages) << c.what;
    if (c.messages > 0) {
      EXPECT_EQ(boxes.shown().front(), "12501: Help is not available.") << c.what;
    }
  }
}

TEST_F(HelpTest, TheHelpMenuOpensTheTabsAndTheTopics) {
  zk::test::ScriptedMessageBox boxes;
  HelpMenuCommand(12492);
  ASSERT_NE(HelpWindowIfOpen(), nullptr);
  EXPECT_EQ(HelpWindowIfOpen()->tabs->currentIndex(), static_cast<int>(HelpTab::kIndex));
  EXPECT_EQ(shownPage(), kHelpContentsPage);
  HelpMenuCommand(12493);
  EXPECT_EQ(HelpWindowIfOpen()->tabs->currentIndex(), static_cast<int>(HelpTab::kFind));
  // Contents is asked for last, after two other tabs, so the command itself has to bring it
  // forward.
  HelpMenuCommand(12491);
  EXPECT_EQ(HelpWindowIfOpen()->tabs->currentIndex(), static_cast<int>(HelpTab::kContents));
  const std::pair<int32_t, const char*> topics[] = {
      {12494, "getting-started.html"}, {12495, "how-to.html"}, {12497, "support.html"}};
  for (const auto& [item, page] : topics) {
    HelpMenuCommand(item);
    EXPECT_EQ(shownPage(), page) << item;
  }

  // The tabs report nothing when help is missing.
  delete HelpWindowIfOpen();
  // The old window is gone by now, so a null pointer below means that the command opened no new
  // one.
  folder = QStringLiteral("/nonexistent/help/");
  HelpMenuCommand(12491);
  EXPECT_EQ(HelpWindowIfOpen(), nullptr);
  EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(HelpTest, TheTabsListContentsIndexAndFind) {
  HelpShowTab(HelpTab::kContents);
  HelpWindow* w = HelpWindowIfOpen();
  ASSERT_NE(w, nullptr);
  // In the contents page's order.
  ASSERT_GT(w->contentsList->count(), 20);
  EXPECT_EQ(w->contentsList->item(0)->text(), "Getting started");
  // Calling the signal emits it, in place of a mouse click on the entry.
  w->contentsList->itemClicked(w->contentsList->item(0));
  EXPECT_EQ(shownPage(), "getting-started.html");

  // The start of an entry is enough to make it the current one.
  w->indexEdit->setText(QStringLiteral("baud"));
  ASSERT_NE(w->indexList->currentItem(), nullptr);
  EXPECT_EQ(w->indexList->currentItem()->text(), "baud rate");

  // Neither title expected below holds both words, so the search has to look beyond the titles.
  // The words' case differs on purpose from each other, and a page such as Printing must stay out.
  w->findEdit->setText(QStringLiteral("setup MEMORY"));
  QStringList found;
  for (int i = 0; i < w->findList->count(); ++i) found << w->findList->item(i)->text();
  EXPECT_TRUE(found.contains("Controlling the instrument")) << found.join(", ").toStdString();
  EXPECT_TRUE(found.contains("Setups")) << found.join(", ").toStdString();
  EXPECT_FALSE(found.contains("Printing"));
}

TEST_F(HelpTest, F1AndWhatsThisOpenTheHelpOfWhatTheyPointAt) {
  zk::test::ScriptedMessageBox boxes;
  HelpKeysInstall();
  QWidget form;
  // The form is given only a context id and the button only a What's-This id. F1 on the button
  // therefore leads to the form's page, and the What's-This event to the button's own.
  SetHelpContextId(&form, 10900);
  auto* button = new QPushButton(QStringLiteral("Auto"), &form);
  SetWhatsThisHelpId(button, 10702);
  auto* plain = new QPushButton(QStringLiteral("Other"), &form);
  // Child widgets start at the same corner, and the events carry global positions, so this one is
  // moved clear of the first button.
  plain->move(0, 40);
  form.show();

  QTest::keyClick(button, Qt::Key_F1);
  EXPECT_EQ(shownPage(), "control-panel.html");
  QHelpEvent whatsThis(QEvent::WhatsThis, QPoint(1, 1), button->mapToGlobal(QPoint(1, 1)));
  QCoreApplication::sendEvent(button, &whatsThis);
  EXPECT_EQ(shownPage(), "connect.html#connect-box");
  // A control without an id of its own takes its form's.
  QHelpEvent formsOwn(QEvent::WhatsThis, QPoint(1, 1), plain->mapToGlobal(QPoint(1, 1)));
  QCoreApplication::sendEvent(plain, &formsOwn);
  EXPECT_EQ(shownPage(), "control-panel.html");
  // Shift+F1 belongs to What's-This mode, not to this.
  delete HelpWindowIfOpen();
  // The window was deleted just before, so a null pointer afterwards shows that the shifted key
  // opened nothing.
  QTest::keyClick(button, Qt::Key_F1, Qt::ShiftModifier);
  EXPECT_EQ(HelpWindowIfOpen(), nullptr);
  HelpKeysRemove();
  // The same key press opened a page earlier in this test; after the removal it must have no
  // effect.
  QTest::keyClick(button, Qt::Key_F1);
  EXPECT_EQ(HelpWindowIfOpen(), nullptr);
  EXPECT_TRUE(boxes.shown().isEmpty());
}

// F1 on a screen window's graph opens the screen windows' topic, the help
// of the graph's own What's-This id.
class ScreenWindowHelpTest : public zk::test::HpglWindowTest {
 protected:
  ScreenWindowHelpTest() {
    hooks_->folder = [] { return shippedHelp(); };
    HelpKeysInstall();
  }
  ~ScreenWindowHelpTest() override {
    HelpKeysRemove();
    if (HelpWindow* w = HelpWindowIfOpen()) delete w;
  }

 private:
  ScopedHooks<HelpHooks> hooks_{helpHooks()};
};

TEST_F(ScreenWindowHelpTest, F1OnTheGraphOpensTheScreenWindowsTopic) {
  // The load gives the new window's number, and a result of 0 or less stops the test before it is
  // used to look up a form.
  const int16_t n = HglLoadFile(file("drawing.hgl", "IN;SP1;PU0,0;PD100,100;"));
  ASSERT_GT(n, 0);
  MfSc* form = ScrFormOf(n);
  ASSERT_NE(form, nullptr);
  // Checked before the key press, so that a wrong id on the graph is told apart from a wrong page
  // for the right id.
  EXPECT_EQ(WhatsThisHelpId(form->PbGraph), 16700);
  QTest::keyClick(form->PbGraph, Qt::Key_F1);
  const HelpWindow* w = HelpWindowIfOpen();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->currentPage(), "screens.html");
  EXPECT_TRUE(messages.shown().isEmpty());
}

TEST(HelpIndexTest, AnIdTakesItsOwnLineElseTheNarrowestRange) {
  HelpIndex index;
  // The lines from the reversed range on must be dropped one by one without spoiling those before
  // them. Blanks around a line, as with 12000, are allowed.
  index.parse(
      QStringLiteral("# comment\n"
                     "10000-19999 wide.html\n"
                     "10900-10999 narrow.html#part\n"
                     "10907 own.html\n"
                     "  12000   spaced.html  \n"
                     "13000-12000 reversed.html\n"
                     "14000 ../outside.html\n"
                     "14001 /etc/passwd\n"
                     "14002 page.html extra\n"
                     "abc-def letters.html\n"
                     "-5 negative.html\n"));
  // 10907 lies in both ranges but has its own line, which wins. 10950 lies in both too, and the
  // range of 100 ids beats the one of 10000. 12500 gets the wide page, so the reversed range is
  // not turned round, and 14000 to 14002 fall back to it because their own lines are dropped. 9999
  // and 20000 lie one past either end of the wide range.
  const std::pair<int32_t, const char*> cases[] = {
      {10907, "own.html"},  {10950, "narrow.html#part"},
      {10899, "wide.html"}, {12000, "spaced.html"},
      {12500, "wide.html"}, {14000, "wide.html"},
      {14001, "wide.html"}, {14002, "wide.html"},
      {9999, ""},           {20000, ""},
  };
  for (const auto& [id, page] : cases) EXPECT_EQ(index.pageFor(id), page) << id;
  // The files come in the order of their lines, without anchors, and those of dropped lines are
  // absent.
  EXPECT_EQ(index.pageFiles(), (QStringList{"wide.html", "narrow.html", "own.html", "spaced.html"}));
}

}  // namespace
