/*
 * Turns the menu and tool bar tables into the main window's Qt actions, keeps them in step with
 * the program's state and decides when the window may close. The constructor builds the items
 * without texts, and menuInit must follow to fill in captions and help ids. After that
 * menuUpdateState collects facts, lets MenuComputePass judge them and applies the verdicts; popups
 * are brought up to date just before they open. The maps actions_, by name, and commandOf_, by
 * action, join the tables to the live items. The free functions at the end reach the window
 * through g_instance.
 */
#include "main/mf_main.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QToolButton>
#include <QWhatsThis>

#include "link/comm/line_watch.h"
#include "main/app_context.h"
#include "main/end_request.h"
#include "main/icons/program_icons.h"
#include "main/main_hooks.h"
#include "services/core/settings/ini_sections.h"
#include "services/core/texts/lang.h"
#include "services/ui/commands/command_registry.h"
#include "services/ui/host/main_host.h"
#include "services/ui/host/main_window_section.h"
#include "services/ui/localize/localize_form.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/status/ready_state.h"
#include "services/ui/status/run_procedure.h"
#include "services/ui/whatsthis/help_ids.h"
#include "windows/lifecycle/window_arrange.h"
#include "windows/lifecycle/window_caption.h"
#include "windows/lifecycle/window_closing.h"
#include "windows/lifecycle/window_layout.h"

namespace zk {
namespace {

// Set near the end of the constructor and cleared by the destructor; while it is null, the free
// functions at the end do nothing or give a neutral answer.
MfMain* g_instance = nullptr;

// The tips timer waits a second for its first tick; tipsTick then lowers the interval to 50 ms, at
// most 20 ticks a second.
constexpr int kTipsFirstMs = 1000;
constexpr int kTipsNextMs = 50;
// An action is no QWidget, so its help id travels in this dynamic property, while widgets get
// theirs through SetHelpContextId.
constexpr char kHelpIdProperty[] = "zkHelpContextId";

void setActionHelpId(QAction* action, int32_t id) { action->setProperty(kHelpIdProperty, id); }

// Menu items begin with a blank only on systems whose menus need it; this
// one does not.
QString menuItemCaption(int32_t id) { return LangText(id); }

QIcon iconAt(const char* path) { return path != nullptr ? QIcon(QString::fromLatin1(path)) : QIcon(); }

QLabel* makeIcon(QWidget* parent, const char* name, const char* path) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setPixmap(QIcon(QString::fromLatin1(path)).pixmap(16, 16));
  // Without tracking, Qt sends move events only while a button is held, and eventFilter could not
  // show the icon's help line on hover.
  label->setMouseTracking(true);
  return label;
}

}  // namespace

MfMain::MfMain() : mdi_(new QMdiArea(this)), toolBar_(new QToolBar(this)), statusBar_(new StatusBar(this)) {
  ProgramIconsInit();
  setObjectName(QStringLiteral("MfMain"));
  setCentralWidget(mdi_);
  mdi_->setObjectName(QStringLiteral("MdiClient"));
  mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdi_->setContextMenuPolicy(Qt::CustomContextMenu);
  // Right clicks on a visible document window are left alone, so this popup opens over the bare
  // background only.
  connect(mdi_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    for (QMdiSubWindow* sub : mdi_->subWindowList()) {
      if (sub->isVisible() && sub->geometry().contains(pos)) return;
    }
    popupClient(mdi_->mapToGlobal(pos));
  });

  buildMenus();
  buildPopups();
  buildToolBar();
  buildStatusBar();

  tmTips_.setInterval(kTipsFirstMs);
  connect(&tmTips_, &QTimer::timeout, this, [this] { tipsTick(); });
  tmTips_.start();

  g_instance = this;
  SetMainHost(this, statusBar_);
  settings::IniSetMainWindow(this);
}

MfMain::~MfMain() {
  // A close that waits for a command is this window's: it goes with it.
  ProjEndForget();
  settings::IniSetMainWindow(nullptr);
  // Host and instance pointer are cleared only while they still name this window, so one created
  // later keeps its registration.
  if (MainHostWindow() == this) SetMainHost(nullptr, nullptr);
  if (g_instance == this) g_instance = nullptr;
}

MfMain* MfMain::instance() { return g_instance; }

QAction* MfMain::toolButton(int16_t number) const { return action(QStringLiteral("Cm%1").arg(number)); }

// -- Building -----------------------------------------------------------------

QAction* MfMain::addEntry(QMenu* menu, const MenuEntry& entry) {
  if (entry.isSeparator()) return menu->addSeparator();
  QAction* a = menu->addAction(QString());
  a->setObjectName(QString::fromLatin1(entry.name));
  a->setCheckable(entry.checkable);
  if (entry.shortcut != nullptr) a->setShortcut(QKeySequence(QString::fromLatin1(entry.shortcut)));
  a->setIcon(iconAt(MenuPicturePath(entry.picture)));
  actions_.insert(a->objectName(), a);
  commandOf_.insert(a, entry.cmd);
  const Cmd cmd = entry.cmd;
  // Qt has already flipped a checkable action when triggered fires. Flipping it back keeps the
  // tick true even if the command changes nothing; tickCommand or applyChanges sets the new one.
  // setChecked does not emit triggered, so this cannot loop.
  connect(a, &QAction::triggered, this, [a, cmd] {
    // Ticks follow the program's state, never the click itself.
    if (a->isCheckable()) a->setChecked(!a->isChecked());
    CommandRun(cmd);
  });
  return a;
}

void MfMain::buildMenus() {
  for (const MenuLayout& layout : MainMenus()) {
    QMenu* m = menuBar()->addMenu(QString());
    m->setObjectName(QString::fromLatin1(layout.name));
    // QMenu shows no action tool tips by default; setItemEnabled uses them to tell why a command
    // is unavailable.
    m->setToolTipsVisible(true);
    menus_.insert(m->objectName(), m);
    // The menu's own action is filed by name too, so a change can address a whole menu. It has no
    // command, so setItemEnabled sets its state directly.
    actions_.insert(m->objectName(), m->menuAction());
    for (const MenuEntry& entry : layout.items) addEntry(m, entry);
  }
}

void MfMain::buildPopups() {
  for (const MenuLayout& layout : PopupMenus()) {
    auto* m = new QMenu(this);
    m->setObjectName(QString::fromLatin1(layout.name));
    m->setToolTipsVisible(true);
    menus_.insert(m->objectName(), m);
    for (const MenuEntry& entry : layout.items) addEntry(m, entry);
  }
}

void MfMain::buildToolBar() {
  toolBar_->setObjectName(QStringLiteral("PbToolbar"));
  toolBar_->setMovable(false);
  toolBar_->setFloatable(false);
  toolBar_->setIconSize(QSize(16, 16));
  toolBar_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(toolBar_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { popupToolBar(toolBar_->mapToGlobal(pos)); });
  addToolBar(Qt::TopToolBarArea, toolBar_);
  for (const ToolButton& tool : ToolButtons()) {
    if (tool.startsGroup) toolBar_->addSeparator();
    QAction* a = toolBar_->addAction(QIcon(QString::fromLatin1(tool.icon)), QString());
    a->setObjectName(QStringLiteral("Cm%1").arg(tool.number));
    actions_.insert(a->objectName(), a);
    commandOf_.insert(a, tool.cmd);
    const int16_t number = tool.number;
    connect(a, &QAction::triggered, this, [this, number] { toolCommand(number); });
    connect(a, &QAction::hovered, this, [this, number] { toolHelpLine(number); });
    // The tips timer shows the buttons' tips; the toolkit's would double them.
    if (QWidget* button = toolBar_->widgetForAction(a)) button->installEventFilter(this);
  }
  // Stop has nothing to stop until an operation says it runs.
  setItemEnabled(toolButton(kToolButtonStop), false);
  if (QWidget* first = toolBar_->widgetForAction(toolButton(kToolButtonFirst)))
    first->setFocusPolicy(Qt::StrongFocus);
}

void MfMain::buildStatusBar() {
  statusBar_->setObjectName(QStringLiteral("StatusBar"));
  imConnect_ = makeIcon(statusBar_, "ImConnect", ":/icons/connected.svg");
  imNoConnect_ = makeIcon(statusBar_, "ImNoConnect", ":/icons/not-connected.svg");
  setStatusBar(statusBar_);
  statusBar_->addPermanentWidget(imConnect_);
  statusBar_->addPermanentWidget(imNoConnect_);
  imConnect_->hide();
  imConnect_->installEventFilter(this);
  imNoConnect_->installEventFilter(this);
  statusBar_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(statusBar_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { popupStatusBar(statusBar_->mapToGlobal(pos)); });
  statusBar_->setMouseTracking(true);
  statusBar_->installEventFilter(this);
  // A child widget receives its own mouse events, so statusBarHelp would miss moves over the
  // panels unless each had tracking and the filter. The two icons have both already.
  for (QWidget* panel : statusBar_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (panel == imConnect_ || panel == imNoConnect_) continue;
    panel->setMouseTracking(true);
    panel->installEventFilter(this);
  }
}

// -- Start-up -------------------------------------------------------------------

void MfMain::setEntryTexts(const MenuEntry& entry) {
  if (entry.isSeparator()) return;
  QAction* a = action(QString::fromLatin1(entry.name));
  a->setText(menuItemCaption(entry.textId));
  setActionHelpId(a, entry.helpId);
  setItemEnabled(a, ruleEnabled_.value(a, true));
}

// Needs the items the constructor built. It writes the table's captions, so those that depend on
// state, such as button 1's tip, are right only after the next menuUpdateState.
void MfMain::menuInit() {
  menusDisabled_ = false;
  settings::IniWindowFlags().autoTile = false;
  LangLocalizeForm(this, kTextAppTitle, kTextAppTitle);
  SetHelpContextId(this, kTextAppTitle);
  for (const MenuLayout& layout : MainMenus()) {
    menu(QString::fromLatin1(layout.name))->setTitle(LangText(layout.textId));
    setActionHelpId(action(QString::fromLatin1(layout.name)), layout.textId);
    for (const MenuEntry& entry : layout.items) setEntryTexts(entry);
  }
  for (const MenuLayout& layout : PopupMenus()) {
    for (const MenuEntry& entry : layout.items) setEntryTexts(entry);
  }
  SetHelpContextId(toolBar_, kHelpToolBar);
  for (const ToolButton& tool : ToolButtons()) {
    QAction* a = toolButton(tool.number);
    a->setText(LangText(tool.tipId));
    setActionHelpId(a, tool.helpId);
    if (QWidget* button = toolBar_->widgetForAction(a)) {
      SetHelpContextId(button, tool.helpId);
      SetWhatsThisHelpId(button, tool.helpId);
    }
    // Repeats the last verdict of the rules, or true if there is none yet. Stop therefore stays
    // off here, since buildToolBar has recorded false for it.
    setItemEnabled(a, ruleEnabled_.value(a, true));
  }
  SetHelpContextId(statusBar_, kHelpStatusBar);
  SetHelpContextId(statusBar_->progressBar(), kHelpProgressBar);
  SetHelpContextId(imConnect_, kHelpConnectedIcon);
  SetHelpContextId(imNoConnect_, kHelpNotConnectedIcon);
}

void MfMain::applyBars() {
  applyToolBar();
  applyStatusBar();
  checkAutotile();
}

void MfMain::showMain(bool minimized) {
  if (minimized) {
    setWindowState(windowState() | Qt::WindowMinimized);
    serverMinimize_.noteRequest();
  }
  show();
}

void MfMain::focusFirstButton() {
  QAction* first = toolButton(kToolButtonFirst);
  QWidget* button = toolBar_->widgetForAction(first);
  if (first->isEnabled() && !toolBar_->isHidden() && button != nullptr) button->setFocus();
}

// -- State ----------------------------------------------------------------------

ProgramFacts MfMain::gatherFacts() {
  // Takes a snapshot, so that the rules judge plain data. An active window number below 1 means
  // there is none to ask, and f.active keeps its defaults.
  MainWindowHooks& hooks = mainWindowHooks();
  ProgramFacts f;
  f.startupDone = appContext().startupDone != 0;
  f.projIsReady = ProjIsReady();
  f.link = hooks.linkFacts();
  f.activeWindow = hooks.activeWindow();
  if (f.activeWindow >= 1) f.active = hooks.windowFacts(f.activeWindow);
  f.kind = hooks.kindFacts();
  f.anyWindowNotMinimized = hooks.anyWindowNotMinimized();
  f.anyWindowMinimized = hooks.anyWindowMinimized();
  f.toolBarVisible = settings::IniWindowFlags().toolbar;
  f.statusBarVisible = settings::IniWindowFlags().statusbar;
  return f;
}

// A command item is on only if the rules allow it and its command is available. The rules' wish is
// stored apart in ruleEnabled_: an item that is allowed but unavailable stays off with the reason
// as its tool tip, and refreshAvailability can turn it on later without asking the rules again.
void MfMain::setItemEnabled(QAction* a, bool enabled) {
  const auto it = commandOf_.constFind(a);
  if (it == commandOf_.constEnd()) {
    a->setEnabled(enabled);
    return;
  }
  ruleEnabled_.insert(a, enabled);
  const bool available = CommandAvailable(*it);
  const bool on = enabled && available;
  if (a->isEnabled() != on) a->setEnabled(on);
  a->setToolTip(available ? QString() : CommandUnavailableReason(*it));
}

void MfMain::refreshAvailability(const QList<QAction*>& actions) {
  for (QAction* a : actions) {
    if (commandOf_.contains(a)) setItemEnabled(a, ruleEnabled_.value(a, true));
  }
}

// Each change sets only what it carries: an empty enabled or checked, or caption id 0, leaves that
// part alone. A new caption also becomes the help id.
void MfMain::applyChanges(const std::vector<ItemChange>& changes) {
  for (const ItemChange& change : changes) {
    QAction* a = action(QString::fromStdString(change.name));
    if (a == nullptr) continue;
    if (change.enabled) setItemEnabled(a, *change.enabled);
    if (change.checked && a->isCheckable()) a->setChecked(*change.checked);
    if (change.captionId != 0) {
      a->setText(menuItemCaption(change.captionId));
      setActionHelpId(a, change.captionId);
    }
  }
}

void MfMain::menuUpdateState() {
  const ProgramFacts facts = gatherFacts();
  const MenuPass pass = MenuComputePass(facts, menusDisabled_);
  // Stored even if the pass is skipped, because the next pass is computed from it.
  menusDisabled_ = pass.menusDisabled;
  if (pass.skipped) return;
  // Availability is renewed for all command items first, then the verdicts of this pass are
  // applied; an item the pass does not mention keeps its earlier verdict.
  refreshAvailability(commandOf_.keys());
  for (const ToolButton& tool : ToolButtons()) {
    // Indexed by button number, not position, so slots 11 and 12 go unread; at() throws if a
    // number lies beyond the array.
    const auto& on = pass.buttons.at(static_cast<std::size_t>(tool.number));
    if (on) setItemEnabled(toolButton(tool.number), *on);
  }
  const ToolButton* connect = FindToolButton(kToolButtonFirst);
  toolButton(kToolButtonFirst)
      ->setText(LangText(facts.link.connected ? connect->tipIdConnected : connect->tipId));
  applyChanges(pass.items);
  imConnect_->setVisible(pass.connectedIcon);
  imNoConnect_->setVisible(!pass.connectedIcon);
  WindowEnableClose(0, pass.ready);
}

// One command can have several ticks: kToggleToolBar has one in the View menu and one in the
// client popup, while TbMnHide is not checkable and is passed over.
void MfMain::tickCommand(Cmd cmd, bool on) {
  for (auto it = commandOf_.constBegin(); it != commandOf_.constEnd(); ++it) {
    if (it.value() == cmd && it.key()->isCheckable()) it.key()->setChecked(on);
  }
}

void MfMain::applyBar(QWidget* bar, Cmd toggle, bool visible) {
  tickCommand(toggle, visible);
  // Equal values mean a mismatch: hidden but wanted, or shown but unwanted. Only a real change
  // alters the room for document windows and calls for tiling. Unlike isVisible, isHidden is also
  // right before the main window is shown.
  if (bar->isHidden() == visible) {
    bar->setVisible(visible);
    WindowAutoTileApply();
  }
}

void MfMain::applyToolBar() { applyBar(toolBar_, Cmd::kToggleToolBar, settings::IniWindowFlags().toolbar); }

void MfMain::applyStatusBar() {
  applyBar(statusBar_, Cmd::kToggleStatusBar, settings::IniWindowFlags().statusbar);
}

void MfMain::toggleToolBar() {
  settings::IniWindowFlags().toolbar = !settings::IniWindowFlags().toolbar;
  applyToolBar();
  menuUpdateState();
}

void MfMain::toggleStatusBar() {
  settings::IniWindowFlags().statusbar = !settings::IniWindowFlags().statusbar;
  applyStatusBar();
}

void MfMain::checkAutotile() { tickCommand(Cmd::kAutoTile, settings::IniWindowFlags().autoTile); }

// Only the running state offers Stop, so once a stop is requested the button goes off. The verdict
// is stored through setItemEnabled, so a later availability refresh keeps it.
void MfMain::setStopState(int16_t state) {
  if (state == stopState_) return;
  stopState_ = state;
  setItemEnabled(toolButton(kToolButtonStop), state == kStopRunning);
}

void MfMain::stop() {
  // A stop is only a change of state from running to requested, which MenuStopState then reports.
  // With nothing running the call has no effect.
  if (stopState_ == kStopRunning) setStopState(kStopRequested);
}

void MfMain::keyUp(int key, Qt::KeyboardModifiers modifiers) {
  if (key == Qt::Key_Escape) {
    stop();
    return;
  }
  // The keypad flag is masked out, but Ctrl+Shift+C does not match. Text selected in a description
  // is copied in preference to the graphics.
  if (key == Qt::Key_C && (modifiers & ~Qt::KeypadModifier) == Qt::ControlModifier) {
    MainWindowHooks& hooks = mainWindowHooks();
    const int16_t active = hooks.activeWindow();
    if (hooks.descrHasSelection(active)) {
      hooks.descrCopySelection(active);
    } else {
      CommandRun(Cmd::kCopyGraphics);
    }
  }
}

void MfMain::whatsThis() { QWhatsThis::enterWhatsThisMode(); }

// The second test covers a menu bar title that is highlighted from the keyboard with no menu
// dropped yet.
bool MfMain::menuIsOpen() const {
  return QApplication::activePopupWidget() != nullptr || menuBar()->activeAction() != nullptr;
}

bool MfMain::toolButtonHit(int16_t number, const QPoint& globalPoint) const {
  if (!MenuToolButtonExists(number)) return false;
  const QWidget* button = toolBar_->widgetForAction(toolButton(number));
  if (button == nullptr || !button->isVisible()) return false;
  return button->rect().contains(button->mapFromGlobal(globalPoint));
}

void MfMain::toolCommand(int16_t number) {
  const ToolButton* tool = FindToolButton(number);
  if (tool == nullptr) return;
  CommandRun(tool->cmd);
  // The active document's keys work at once after a button, except after
  // What's This, which waits for the next click.
  if (tool->cmd != Cmd::kWhatsThis) mainWindowHooks().windowFocus(0);
}

void MfMain::toolHelpLine(int16_t number) {
  const ToolButton* tool = FindToolButton(number);
  if (tool == nullptr) return;
  const bool connected = mainWindowHooks().linkFacts().connected;
  // Only button 1 has a connected line: it shows 16259 while linked and 16257 otherwise. The
  // others hold 0 there and keep their normal line.
  const int32_t id =
      connected && tool->helpLineIdConnected != 0 ? tool->helpLineIdConnected : tool->helpLineId;
  if (id != 0) StatShowHelpById(id);
}

// Expects x in status bar coordinates. findChildren does not order by position, so the visible
// panels are sorted left to right to match kHelpLinePanels; the limit of 4 keeps the index inside
// that array.
void MfMain::statusBarHelp(int x) {
  std::vector<QWidget*> panels;
  for (QWidget* w : statusBar_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (w != imConnect_ && w != imNoConnect_ && w->isVisible()) panels.push_back(w);
  }
  std::sort(panels.begin(), panels.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
  for (std::size_t i = 0; i < panels.size() && i < 4; ++i) {
    const QRect r = panels[i]->geometry();
    // Both ends are strict: a panel at left 100 with width 50 answers to 101 through 149.
    if (r.left() < x && x < r.left() + r.width()) {
      StatShowHelpById(kHelpLinePanels[i]);
      return;
    }
  }
}

void MfMain::connectIconClick(Qt::MouseButton button) {
  statusBar_->setFocus();
  if (button == Qt::LeftButton && ProjIsReady()) CommandRun(Cmd::kConnectDialog);
}

// -- Popups -------------------------------------------------------------------------

void MfMain::popupProgram(const char* popup, const QPoint& at, bool show) {
  if (!ProjIsReady()) return;
  QMenu* m = menu(QString::fromLatin1(popup));
  refreshAvailability(m->actions());
  applyChanges(MenuPopupChanges(popup, gatherFacts()));
  // exec runs its own event loop until the menu closes; with show false the items are only brought
  // up to date.
  if (show) m->exec(at);
}

void MfMain::popupClient(const QPoint& at, bool show) { popupProgram("ClMn", at, show); }

void MfMain::popupToolBar(const QPoint& at, bool show) { popupProgram("TbMn", at, show); }

void MfMain::popupStatusBar(const QPoint& at, bool show) { popupProgram("SbMn", at, show); }

void MfMain::popupWindow(const char* popup, int16_t window, const QPoint& at, bool show) {
  QMenu* m = menu(QString::fromLatin1(popup));
  MainWindowHooks& hooks = mainWindowHooks();
  if (m == nullptr || !hooks.windowFacts(window).slotValid) return;
  // The window is brought forward and pending events are run before any facts are gathered, so the
  // rules judge the state that results and not the one before the click.
  WindowBringToFront(window);
  QCoreApplication::processEvents();
  // The window may have gone while the events ran.
  const DocumentFacts facts = hooks.windowFacts(window);
  if (!facts.slotValid) return;
  refreshAvailability(m->actions());
  applyChanges(MenuPopupChanges(popup, gatherFacts(), &facts));
  if (show) m->exec(at);
}

// -- Events ---------------------------------------------------------------------------

void MfMain::tipsTick() {
  RunProcedure("TmTips_Timer", [] {
    WindowDeferredLayout();
    mainWindowHooks().tipTimerTick();
    CommPollLineErrors();
    // Nobody answers questions while the program serves others: the offer
    // to connect again after a lost line is answered No.
    MsgUnattendedScope unattended(appContext().runMode == kRunServer || MsgIsUnattended());
    // The scope object above lives to the end of the lambda and so covers this offer alone. Its
    // second condition keeps an unattended state that was already set.
    InstrOfferReconnect();
  });
  // Setting the interval of a running QTimer restarts it, so the 50 ms count from the end of this
  // tick's work.
  tmTips_.setInterval(kTipsNextMs);
}

void MfMain::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) keepServerMinimized();
}

void MfMain::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  keepServerMinimized();
}

void MfMain::keepServerMinimized() {
  if (appContext().runMode != kRunServer) return;
  // Changing the state from inside its own change event is left to the
  // event loop; the keeper does nothing once the window is minimized.
  QTimer::singleShot(0, this, [this] {
    // Tested again because the mode may change before the event loop gets here. The window is the
    // context object, so its destruction cancels the call.
    if (appContext().runMode != kRunServer) return;
    RunProcedure("MfMain_Resize", [this] { serverMinimize_.check(this, appContext().startupDone != 0); });
  });
}

void MfMain::closeEvent(QCloseEvent* event) {
  // Once the shutdown is done, a further close event must neither ask nor shut down again.
  if (ProjShutdownDone()) {
    event->accept();
    return;
  }
  if (!ProjIsReady()) {
    // A command runs: it is asked to stop, as at an ending, and the window
    // closes once it has returned, asking then what a close asks. Else a
    // window of the program waits for the user, in front of this one.
    if (StatBusyDepth() > 0 || appContext().ddeCommandRunning)
      RunProcedure("MfMain_QueryUnload", [this] {
        // The window may be gone when the callback runs, and the QPointer is null then. Otherwise
        // close() enters closeEvent afresh, from the first test on.
        ProjCloseOnceReturned([window = QPointer<MfMain>(this)] {
          if (window != nullptr) window->close();
        });
      });
    event->ignore();
    return;
  }
  bool mayAsk = true;
  // Starts as false, so the window stays open unless ProjQueryClose says yes.
  bool goAhead = false;
  RunProcedure("MfMain_QueryUnload", [&] { goAhead = ProjQueryClose(mayAsk); });
  if (!goAhead) {
    event->ignore();
    return;
  }
  RunProcedure("MfMain_Unload", [] { ProjShutdown(); });
  event->accept();
}

void MfMain::keyReleaseEvent(QKeyEvent* event) {
  // A held key can send releases marked as auto-repeat; skipping them makes Escape and Ctrl+C act
  // once per press.
  if (!event->isAutoRepeat()) RunProcedure("MenuKeyUp", [&] { keyUp(event->key(), event->modifiers()); });
  QMainWindow::keyReleaseEvent(event);
}

// Only a tool button's tip event is swallowed, by returning true. Clicks and moves are acted on
// here and still reach the widget.
bool MfMain::eventFilter(QObject* watched, QEvent* event) {
  const bool icon = watched == imConnect_ || watched == imNoConnect_;
  switch (event->type()) {
    case QEvent::ToolTip:
      if (watched->parent() == toolBar_) return true;
      break;
    case QEvent::MouseButtonRelease:
      if (icon) {
        connectIconButton_ = static_cast<QMouseEvent*>(event)->button();
        RunProcedure("ImConnect_Click", [this] { connectIconClick(connectIconButton_); });
      }
      break;
    case QEvent::MouseMove:
      if (icon) {
        StatShowHelpById(watched == imConnect_ ? kHelpConnectedIcon : kHelpNotConnectedIcon);
      } else if (auto* w = qobject_cast<QWidget*>(watched)) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        // A panel reports the pointer relative to itself, so it is mapped: 15 inside a panel that
        // starts at 200 gives 215.
        statusBarHelp(w == statusBar_ ? at.x() : w->mapTo(statusBar_, at).x());
      }
      break;
    default:
      break;
  }
  return QMainWindow::eventFilter(watched, event);
}

// -- For the rest of the program ------------------------------------------------------

void MenuUpdateState() {
  if (MfMain* main = MfMain::instance()) main->menuUpdateState();
}

void MenuSetStopState(int16_t state) {
  if (MfMain* main = MfMain::instance()) main->setStopState(state);
}

int16_t MenuStopState() {
  // An ending, or a close that waits, asks whatever runs to stop, as Stop
  // does, whether Stop was offered or not.
  if (appContext().ending || ProjEndPending()) return kStopRequested;
  const MfMain* main = MfMain::instance();
  // With no window the answer is idle, unless an ending or a waiting close has already answered
  // above.
  return main != nullptr ? main->stopState() : kStopIdle;
}

void MenuStop() {
  if (MfMain* main = MfMain::instance()) main->stop();
}

void MenuKeyUp(int key, Qt::KeyboardModifiers modifiers) {
  if (MfMain* main = MfMain::instance()) main->keyUp(key, modifiers);
}

void MenuWhatsThis() {
  if (MfMain* main = MfMain::instance()) main->whatsThis();
}

bool MenuIsOpen() {
  // Without a window no menu can be open, so callers need no test of their own; MenuToolButtonHit
  // answers false in the same way.
  const MfMain* main = MfMain::instance();
  return main != nullptr && main->menuIsOpen();
}

bool MenuToolButtonHit(int16_t number, const QPoint& globalPoint) {
  const MfMain* main = MfMain::instance();
  return main != nullptr && main->toolButtonHit(number, globalPoint);
}

}  // namespace zk
