/*
 * Builds and runs the modal panel whose buttons send setup, trigger and mode commands to the
 * instrument. The constructor makes the button of every mode; formLoad then gives the controls
 * their texts and help ids and shows just the modes the model has. Clicks go to the Cntrl
 * functions, which run one command at a time while the event loop keeps going, so closing, help
 * and unloading first ask CntrlIsBusy. An event filter on the child widgets turns mouse movement
 * into help lines.
 */
#include "link/control/fm_control.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "link/comm/link_hooks.h"
#include "link/control/control_commands.h"
#include "link/control/control_hooks.h"
#include "link/control/control_text_ids.h"
#include "services/ui/dialogs/dialog_stack.h"
#include "services/ui/localize/localize_form.h"
#include "services/ui/status/ready_state.h"
#include "services/ui/whatsthis/help_ids.h"

namespace zk {
namespace {

using namespace control_text;

// Without auto-default, Enter does not press the focused button, so no command is sent by
// accident. Mouse tracking delivers moves while no mouse button is held, which the help line
// depends on.
QPushButton* button(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(QString::fromLatin1(caption), parent);
  b->setObjectName(name);
  b->setAutoDefault(false);
  b->setMouseTracking(true);
  return b;
}

// Caption placeholders of the mode buttons, by index.
constexpr std::array<const char*, kModeButtonSlots> kModeCaptions{"Scope",     "Meter",    "",         "", "",
                                                                  "Trend Mtr", "Trend Rd", "Recording"};

}  // namespace

// Gives button indexes, the slots of BtMode, not the mode numbers sent to the instrument. An R3x
// gets 0, 1, 5, 6 and 7; an older model gets 0 and 1; an empty list means there is no mode to
// choose.
std::vector<int> CntrlModeButtonsFor(InstrumentModel model) {
  switch (ModelFamilyOf(model)) {
    case ModelFamily::kM4x:
      return {};
    case ModelFamily::kP5x:
    case ModelFamily::kR3x:
      return {0, 1, 5, 6, 7};
    case ModelFamily::kOlder:
      break;
  }
  return {0, 1};
}

// FrControl is the parent of five buttons, so the class must declare it before them: members are
// initialised in the order of declaration, not of this list.
FmControl::FmControl(InstrumentModel model, QWidget* parent)
    : ZkDialog(parent),
      FrMode(new QGroupBox(QStringLiteral("Mode"), this)),
      FrControl(new QGroupBox(QStringLiteral("Control"), this)),
      CmAutoset(button(FrControl, "CmAutoset", "Auto")),
      BtArmTrig(button(FrControl, "BtArmTrig", "Arm")),
      BtDefSetup(button(FrControl, "BtDefSetup", "DefSu")),
      BtRecallSetup(button(FrControl, "BtRecallSetup", "RcSu")),
      BtSaveSetup(button(FrControl, "BtSaveSetup", "SvSu")),
      BtClose(button(this, "BtClose", "Close")),
      BtHelp(button(this, "BtHelp", "Help")),
      model_(model) {
  setObjectName("FmControl");
  setWindowTitle(QStringLiteral("Control"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setModal(true);
  setMouseTracking(true);
  FrMode->setObjectName("FrMode");
  FrControl->setObjectName("FrControl");
  // The autoset is the instrument's green key.
  CmAutoset->setStyleSheet(QStringLiteral("QPushButton { background-color: #2e9b3a; color: white; }"));

  // Hidden buttons take no room, so the shown ones stand without gaps.
  auto* modes = new QVBoxLayout(FrMode);
  for (const ModeButton& m : kModeButtons) {
    QPushButton* b = button(FrMode, "", kModeCaptions[static_cast<std::size_t>(m.index)]);
    b->setObjectName(QStringLiteral("BtMode%1").arg(m.index));
    // Filled only at the indexes kModeButtons names, so the loops here go through kModeButtons and
    // not over the whole array.
    BtMode[static_cast<std::size_t>(m.index)] = b;
    modes->addWidget(b);
    // The mode is captured by value, so the click does not depend on the loop variable.
    connect(b, &QPushButton::clicked, this, [mode = m.mode] { CntrlSetMode(mode); });
  }
  modes->addStretch();
  auto* controls = new QVBoxLayout(FrControl);
  for (QPushButton* b : {CmAutoset, BtArmTrig, BtDefSetup, BtRecallSetup, BtSaveSetup})
    controls->addWidget(b);
  controls->addStretch();
  auto* right = new QVBoxLayout;
  right->addWidget(BtClose);
  right->addStretch();
  right->addWidget(BtHelp);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(FrMode);
  layout->addWidget(FrControl);
  layout->addLayout(right);
  // Holds the dialog at its size hint, so it follows when buttons are hidden and the user cannot
  // resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(CmAutoset, &QPushButton::clicked, this, [] { CntrlAutoset(); });
  connect(BtArmTrig, &QPushButton::clicked, this, [] { CntrlArmTrigger(); });
  connect(BtDefSetup, &QPushButton::clicked, this, [] { CntrlDefaultSetup(); });
  connect(BtRecallSetup, &QPushButton::clicked, this, [] { CntrlSetupMemory(kSetupRecall); });
  connect(BtSaveSetup, &QPushButton::clicked, this, [] { CntrlSetupMemory(kSetupSave); });
  connect(BtClose, &QPushButton::clicked, this, [this] { closeClicked(); });
  connect(BtHelp, &QPushButton::clicked, this, [this] { helpClicked(); });
  // Must come after the last widget is made: a child added later would have no help line.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

// One table for both captions and What's-This ids, so a new control is entered once. It reads
// BtMode, which the constructor must have filled.
std::vector<std::pair<QWidget*, TextId>> FmControl::captionIds() const {
  std::vector<std::pair<QWidget*, TextId>> ids{
      {FrControl, kControlFrame},
      {CmAutoset, kAutoset},
      {BtArmTrig, kArmTrigger},
      {BtDefSetup, kDefaultSetup},
      {BtRecallSetup, kRecallSetup},
      {BtSaveSetup, kSaveSetup},
      {FrMode, kModeFrame},
      {BtHelp, kHelp},
      {BtClose, kClose},
  };
  for (const ModeButton& m : kModeButtons)
    ids.emplace_back(BtMode[static_cast<std::size_t>(m.index)], m.captionId);
  return ids;
}

// Each control's caption id is also its What's-This id.
void FmControl::localize() {
  LangLocalizeForm(this, kForm, kForm);
  for (const auto& [control, id] : captionIds()) LangLocalizeControl(control, id);
}

void FmControl::setHelpIds() {
  SetHelpContextId(this, kForm);
  for (const auto& [control, id] : captionIds()) SetWhatsThisHelpId(control, id);
}

// Visibility alone changes with the model; hidden buttons still exist, so captionIds and
// showHelpLineOf can use them.
void FmControl::layoutForModel() {
  const std::vector<int> shown = CntrlModeButtonsFor(model_);
  for (const ModeButton& m : kModeButtons) {
    BtMode[static_cast<std::size_t>(m.index)]->setVisible(std::find(shown.begin(), shown.end(), m.index) !=
                                                          shown.end());
  }
  // The M4x has no modes to switch: the control frame takes the mode
  // frame's place at the left.
  FrMode->setVisible(!shown.empty());
  adjustSize();
}

// The texts are set before the layout, so that adjustSize measures them and not the placeholders.
void FmControl::formLoad() {
  localize();
  setHelpIds();
  layoutForModel();
  DialogOnLoad(this, false);
}

bool FmControl::formQueryUnload() {
  // A command that waits for the instrument must come back to this panel.
  return !CntrlIsBusy();
}

void FmControl::formUnload() { DialogOnUnload(); }

void FmControl::closeClicked() {
  // The click can arrive while a command waits; the check then beeps and the panel stays open.
  if (CntrlIsBusy()) return;
  DialogClose(this, kDialogAccepted);
}

void FmControl::helpClicked() {
  if (CntrlIsBusy()) return;
  linkHooks().helpShowContext(this, kHelpContext);
}

// Mode buttons are looked up first because their line is put together from the mode's name; the
// others have a fixed text. A widget in neither list leaves the present line standing.
void FmControl::showHelpLineOf(QObject* control) {
  for (const ModeButton& m : kModeButtons) {
    if (control == BtMode[static_cast<std::size_t>(m.index)]) {
      CntrlModeHelp(m.mode);
      return;
    }
  }
  const std::pair<QObject*, TextId> lines[] = {
      {FrControl, kControlFrameHelp},  {CmAutoset, kAutosetHelp},         {BtArmTrig, kArmTriggerHelp},
      {BtDefSetup, kDefaultSetupHelp}, {BtRecallSetup, kRecallSetupHelp}, {BtSaveSetup, kSaveSetupHelp},
      {FrMode, kModeFrameHelp},        {BtHelp, kHelpLineHelp},           {BtClose, kHelpLineClose},
  };
  for (const auto& [c, id] : lines) {
    if (c == control) {
      StatShowHelpById(id);
      return;
    }
  }
}

bool FmControl::eventFilter(QObject* watched, QEvent* event) {
  // Enter also serves the frames, for which mouse tracking is not switched on here. The event is
  // only observed and goes on to the base class, so buttons still react to it.
  if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) showHelpLineOf(watched);
  return ZkDialog::eventFilter(watched, event);
}

// A move that reaches the panel itself takes the help line away; the tracking set in the
// constructor lets it arrive with no button held.
void FmControl::mouseMoveEvent(QMouseEvent* event) {
  StatClearHelp();
  ZkDialog::mouseMoveEvent(event);
}

}  // namespace zk
