/*
 * Lets the user choose what to fetch and from which replay frames. formLoad fills the form from
 * the shared replayRequest(), and okClicked writes back to the same object only after range_ has
 * confirmed the two position boxes. Each toggle runs updateEnabling, which ties Start and the
 * frame options to the check boxes. While range_->pending() holds, clicks on Cancel and Help are
 * ignored.
 */
#include "transfer/replay/fm_rp_sel.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "services/core/texts/lang.h"
#include "services/ui/controls/check_state.h"
#include "services/ui/controls/position_combo.h"
#include "services/ui/controls/range_combos.h"
#include "services/ui/dialogs/dialog_stack.h"
#include "services/ui/localize/localize_form.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/status/ready_state.h"
#include "services/ui/whatsthis/help_ids.h"
#include "transfer/replay/replay_request.h"
#include "windows/forms/option_dialog.h"

namespace zk {
namespace {

constexpr TextId kCaption = 18300;
constexpr TextId kOk = 18301;
constexpr TextId kCancel = 18302;
constexpr TextId kHelp = 18305;
constexpr TextId kHelpTopic = 18307;
constexpr TextId kOkHelp = 18310;
constexpr TextId kFrame = 18311;
constexpr TextId kFrameHelp = 18312;
// The code adds the control's index to each first id, so the texts have to stay consecutive and in
// the order of the arrays: ChScr[2] gets 18313 + 2 = 18315.
constexpr TextId kFirstChoice = 18313;      // 18313 to 18315
constexpr TextId kFirstChoiceHelp = 18316;  // 18316 to 18318
constexpr TextId kFirstOption = 18319;      // 18319 to 18321
constexpr TextId kFirstOptionHelp = 18322;  // 18322 to 18324
constexpr TextId kFromBox = 18325;
constexpr TextId kTo = 18326;
constexpr TextId kToHelp = 18327;
constexpr TextId kToBox = 18328;
constexpr TextId kFirstPosition = 18329;  // 18329 to 18333
constexpr TextId kNotAnItem = 13330;
// Index in OpSel of the option that uses the two position boxes.
constexpr std::size_t kOptionRange = 2;

}  // namespace

// Builds the controls and their signals; texts, contents and layout follow in formLoad. FrReg is
// declared first because the check boxes take it as parent.
FmRpSel::FmRpSel(QWidget* parent)
    : OptionDialog(parent, FormMouse::kLeavesHelp),
      FrReg(new QGroupBox(this)),
      ChScr{new QCheckBox(FrReg), new QCheckBox(FrReg), new QCheckBox(FrReg)},
      OpSel{new QRadioButton(this), new QRadioButton(this), new QRadioButton(this)},
      CbFrom(new QComboBox(this)),
      LbTo(new QLabel(this)),
      CbTo(new QComboBox(this)),
      BtOk(OptionButton(this, "BtOk", "&Start")),
      BtCancel(OptionButton(this, "BtCancel", "Cancel")),
      BtHelp(OptionButton(this, "BtHelp", "&Help")) {
  setObjectName("FmRpSel");
  OptionDialogFrame(this);
  BtOk->setDefault(true);
  // A button group is exclusive by default, so choosing one option clears the other. Both emit
  // toggled, and updateEnabling runs for each.
  auto* options = new QButtonGroup(this);
  for (std::size_t i = 0; i < ChScr.size(); ++i) {
    ChScr[i]->setObjectName(QStringLiteral("ChScr%1").arg(i));
    OpSel[i]->setObjectName(QStringLiteral("OpSel%1").arg(i));
    options->addButton(OpSel[i]);
    connect(ChScr[i], &QCheckBox::toggled, this, [this] { updateEnabling(); });
    connect(OpSel[i], &QRadioButton::toggled, this, [this] { updateEnabling(); });
  }
  CbFrom->setObjectName("CbFrom");
  CbTo->setObjectName("CbTo");
  LbTo->setObjectName("LbTo");
  // Made once the boxes, the range option and both buttons exist, because it is given pointers to
  // all of them.
  range_ = new RangeCombos(CbFrom, CbTo,
                           {.badItemText = kNotAnItem,
                            .rangeOption = OpSel[kOptionRange],
                            .selfChecking = {BtCancel, BtOk},
                            .keepClickedBox = true});
  connect(BtOk, &QPushButton::clicked, this, [this] { okClicked(); });
  connect(BtCancel, &QPushButton::clicked, this, [this] {
    if (!range_->pending()) DialogClose(this, kDialogCancelled);
  });
  connect(BtHelp, &QPushButton::clicked, this, [this] {
    if (!range_->pending()) msgBoxHooks().helpShowContext(this, kHelpTopic);
  });
  // The filter is also set on the dialog itself, so that showHelpLine can clear the line over bare
  // areas. The two position boxes are not in the list, and showHelpLine has no text for them.
  for (QWidget* w : std::initializer_list<QWidget*>{this, FrReg, ChScr[0], ChScr[1], ChScr[2], OpSel[0],
                                                    OpSel[1], OpSel[2], LbTo, BtOk, BtCancel, BtHelp}) {
    w->setMouseTracking(true);
    w->installEventFilter(this);
  }
}

// An index outside 0 to 2 is ignored. formLoad sets all three boxes from the request, so a choice
// made before loading is overwritten.
void FmRpSel::setChoice(int index, bool on) {
  if (index >= 0 && index < static_cast<int>(ChScr.size()))
    GeneralSetCheck(*ChScr[static_cast<std::size_t>(index)], on);
}

void FmRpSel::formLoad() {
  LangLocalizeForm(this, kCaption, kCaption);
  setWindowTitle(LangText(kCaption));
  SetHelpContextId(this, kCaption);
  std::vector<std::pair<QWidget*, TextId>> controls{{FrReg, kFrame}, {CbFrom, kFromBox}, {LbTo, kTo},
                                                    {CbTo, kToBox},  {BtOk, kOk},        {BtCancel, kCancel},
                                                    {BtHelp, kHelp}};
  for (std::size_t i = 0; i < ChScr.size(); ++i) {
    controls.emplace_back(ChScr[i], static_cast<TextId>(kFirstChoice + i));
    controls.emplace_back(OpSel[i], static_cast<TextId>(kFirstOption + i));
  }
  for (const auto& [control, id] : controls) {
    // The position boxes get no caption, as it would take the place of their content, but they do
    // get their What's This id.
    if (control != CbFrom && control != CbTo) LangLocalizeControl(control, id);
    SetWhatsThisHelpId(control, id);
  }
  FrReg->setTitle(LangText(kFrame));

  auto* choices = new QVBoxLayout(FrReg);
  for (QCheckBox* box : ChScr) choices->addWidget(box);
  auto* range = new QGridLayout;
  range->addWidget(OpSel[0], 0, 0, 1, 4);
  range->addWidget(OpSel[1], 1, 0, 1, 4);
  range->addWidget(OpSel[2], 2, 0);
  range->addWidget(CbFrom, 2, 1);
  range->addWidget(LbTo, 2, 2);
  range->addWidget(CbTo, 2, 3);
  // Both boxes are filled before the stored positions are selected below, since a selection needs
  // its item in the list.
  for (QComboBox* combo : {CbFrom, CbTo}) {
    SequenceFillCombo(*combo, kFirstPosition);
    SequenceAddFrames(*combo);
  }
  const ReplayRequest& request = replayRequest();
  SequenceSelectCombo(*CbFrom, request.from);
  SequenceSelectCombo(*CbTo, request.to);
  GeneralSetCheck(*ChScr[0], request.screen);
  GeneralSetCheck(*ChScr[1], request.inputA);
  GeneralSetCheck(*ChScr[2], request.inputB);
  // The current frame alone is offered as all frames.
  const std::size_t mode = request.mode == kReplayRange ? kOptionRange : 1;
  // After SequenceResetRequest the mode is kReplayCurrent, so OpSel[1] is checked, and Start then
  // stores mode 1 in its place.
  GeneralSetCheck(*OpSel[mode], true);
  // Hidden but kept in the array, because okClicked uses the index of an option as the mode value.
  OpSel[0]->hide();

  auto* left = new QVBoxLayout;
  left->addWidget(FrReg);
  left->addLayout(range);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {BtOk, BtCancel, BtHelp}) buttons->addWidget(b);
  buttons->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // Setting a box to the state it already has emits no toggled signal. With nothing ticked in the
  // request, this call is what disables Start.
  updateEnabling();
  DialogOnLoad(this, false);
}

// Refreshes the enabling first, so the focus goes to Start when something is ticked and otherwise
// to Cancel, since a disabled button cannot take it.
void FmRpSel::showEvent(QShowEvent* event) {
  ZkDialog::showEvent(event);
  updateEnabling();
  (BtOk->isEnabled() ? BtOk : BtCancel)->setFocus();
}

// At least one ticked box is needed for Start and the frame options to be usable. The position
// boxes stay enabled whatever is ticked.
void FmRpSel::updateEnabling() {
  bool any = false;
  for (QCheckBox* box : ChScr) any = any || box->isChecked();
  BtOk->setEnabled(any);
  for (QRadioButton* option : OpSel) option->setEnabled(any);
  const bool range = OpSel[kOptionRange]->isChecked();
  // Without the range option the boxes drop out of the Tab order but can still be clicked.
  for (QComboBox* combo : {CbFrom, CbTo}) combo->setFocusPolicy(range ? Qt::StrongFocus : Qt::ClickFocus);
}

// Confirms the position boxes before touching the request, so a refused text leaves the earlier
// request whole and the dialog open.
void FmRpSel::okClicked() {
  if (!range_->confirm()) return;
  ReplayRequest& request = replayRequest();
  request.screen = ChScr[0]->isChecked();
  request.inputA = ChScr[1]->isChecked();
  request.inputB = ChScr[2]->isChecked();
  for (std::size_t i = 0; i < OpSel.size(); ++i) {
    // The index is the mode: OpSel[2] checked stores 2. Reordering the buttons would change the
    // frames fetched.
    if (OpSel[i]->isChecked()) request.mode = static_cast<int16_t>(i);
  }
  request.from = SequenceComboCode(*CbFrom);
  request.to = SequenceComboCode(*CbTo);
  DialogClose(this, kDialogAccepted);
}

// Entering and moving both refresh the help line; the event then goes on to the base class and is
// not held back here.
bool FmRpSel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
    showHelpLine(watched);
  }
  return ZkDialog::eventFilter(watched, event);
}

// Each match returns at once. The ids are counted from the first one, so ChScr[1] shows 18316 + 1
// = 18317 and OpSel[2] shows 18322 + 2 = 18324.
void FmRpSel::showHelpLine(QObject* watched) {
  for (std::size_t i = 0; i < ChScr.size(); ++i) {
    if (watched == ChScr[i]) return StatShowHelpById(static_cast<int32_t>(kFirstChoiceHelp + i));
    if (watched == OpSel[i]) return StatShowHelpById(static_cast<int32_t>(kFirstOptionHelp + i));
  }
  if (watched == BtOk) return StatShowHelpById(kOkHelp);
  if (watched == FrReg) return StatShowHelpById(kFrameHelp);
  if (watched == LbTo) return StatShowHelpById(kToHelp);
  if (watched == this) return StatClearHelp();
  // Start has its own text above, so only Cancel and Help are left to the shared helper.
  ShowCommonButtonHelp(watched, nullptr, BtCancel, BtHelp);
}

}  // namespace zk
