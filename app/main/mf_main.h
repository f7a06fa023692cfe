// MfMain, the program's main window: the frame whose client area holds the
// document windows, with the menu bar, the popup menus, the tool bar, the
// status bar and the TmTips timer. Every item and button runs its command
// through the command registry (commands.h); the enable, tick and caption
// rules are the commands' own (command_rules.h), applied by menu_rules.h.
#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QMap>
#include <QMdiArea>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <cstdint>

#include "main/menu_rules.h"
#include "main/menu_tables.h"
#include "main/server_minimize.h"
#include "main/startup.h"
#include "services/ui/widgets/status_bar.h"

namespace zk {

// The state of the Stop command.
inline constexpr int16_t kStopIdle = 0;
inline constexpr int16_t kStopRunning = 1;
inline constexpr int16_t kStopRequested = 2;

class MfMain : public QMainWindow, public StartupWindow {
 public:
  MfMain();
  ~MfMain() override;

  // The one main window while it exists; null otherwise.
  static MfMain* instance();

  // StartupWindow
  void menuInit() override;
  void applyBars() override;
  void showMain(bool minimized) override;
  void menuUpdateState() override;
  void focusFirstButton() override;

  QMdiArea* mdiArea() const { return mdi_; }
  // A menu item, popup item or tool button ("Cm" and its number) by name;
  // also the top-level menus' and the popups' own actions.
  QAction* action(const QString& name) const { return actions_.value(name); }
  QMenu* menu(const QString& name) const { return menus_.value(name); }
  QAction* toolButton(int16_t number) const;
  QToolBar* toolBar() const { return toolBar_; }
  StatusBar* panels() const { return statusBar_; }
  QLabel* connectedIcon() const { return imConnect_; }
  QLabel* notConnectedIcon() const { return imNoConnect_; }
  QTimer* tipsTimer() { return &tmTips_; }
  bool menusDisabled() const { return menusDisabled_; }

  void applyToolBar();
  void applyStatusBar();
  void toggleToolBar();
  void toggleStatusBar();
  void checkAutotile();

  void setStopState(int16_t state);
  int16_t stopState() const { return stopState_; }
  void stop();
  // Esc stops; Ctrl+C alone copies the description selection or the graph.
  void keyUp(int key, Qt::KeyboardModifiers modifiers);
  void whatsThis();
  bool menuIsOpen() const;
  bool toolButtonHit(int16_t number, const QPoint& globalPoint) const;

  void toolCommand(int16_t number);
  void toolHelpLine(int16_t number);
  void statusBarHelp(int x);
  void connectIconClick(Qt::MouseButton button);

  // Popups: each sets its items for the moment and shows the menu at `at`
  // (global); `show` false only prepares it (tests).
  void popupClient(const QPoint& at, bool show = true);
  void popupToolBar(const QPoint& at, bool show = true);
  void popupStatusBar(const QPoint& at, bool show = true);
  // The popup of a document window: "ScMn", "SpMn", "SuMn" or "WvMn".
  void popupWindow(const char* popup, int16_t window, const QPoint& at, bool show = true);

  // The program's state as the rules see it.
  static ProgramFacts gatherFacts();

 protected:
  // The tool bar and the status bar have popups of their own; the toolkit's
  // list of bars would only duplicate View > Toolbar.
  QMenu* createPopupMenu() override { return nullptr; }
  void closeEvent(QCloseEvent* event) override;
  // While the program serves other programs the window stays minimized.
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildMenus();
  void buildPopups();
  void buildToolBar();
  void buildStatusBar();
  QAction* addEntry(QMenu* menu, const MenuEntry& entry);
  void setEntryTexts(const MenuEntry& entry);
  void applyChanges(const std::vector<ItemChange>& changes);
  // The popups of the client area and of the two bars, which open only
  // while the program is ready.
  void popupProgram(const char* popup, const QPoint& at, bool show);
  // Sets what the rules say for the item; it is shown enabled only while its
  // command is available as well.
  void setItemEnabled(QAction* action, bool enabled);
  void refreshAvailability(const QList<QAction*>& actions);
  void tipsTick();
  // Minimizes the window again, after the size or state change has been
  // handled, when the program serves others.
  void keepServerMinimized();
  // Shows or hides a bar as its setting says, with its tick in the View menu.
  // Ticks every item that runs the command.
  void tickCommand(Cmd cmd, bool on);
  void applyBar(QWidget* bar, Cmd toggle, bool visible);

  QMdiArea* mdi_;
  QToolBar* toolBar_;
  StatusBar* statusBar_;
  QLabel* imConnect_ = nullptr;
  QLabel* imNoConnect_ = nullptr;
  QTimer tmTips_;
  QMap<QString, QAction*> actions_;
  QMap<QString, QMenu*> menus_;
  QMap<QAction*, Cmd> commandOf_;
  QMap<QAction*, bool> ruleEnabled_;
  bool menusDisabled_ = false;
  int16_t stopState_ = kStopIdle;
  Qt::MouseButton connectIconButton_ = Qt::NoButton;
  ServerMinimizeKeeper serverMinimize_;
};

// The same for the parts of the program that reach the main window through
// their hooks; they do nothing while no main window exists.
void MenuUpdateState();
void MenuSetStopState(int16_t state);
int16_t MenuStopState();
void MenuStop();
void MenuKeyUp(int key, Qt::KeyboardModifiers modifiers);
void MenuWhatsThis();
bool MenuIsOpen();
bool MenuToolButtonHit(int16_t number, const QPoint& globalPoint);

}  // namespace zk
