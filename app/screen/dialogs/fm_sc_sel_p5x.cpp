/*
 * Turns the choice among four radio buttons, the ticks and the two range boxes into requests in
 * the shared screenSelection(). The constructor creates and connects the controls; formLoad, which
 * needs the model's screen count, fills them, lays them out and restores the remembered choice. An
 * option's index in OpScr doubles as its code, and a toggle runs updateEnabling to match the other
 * controls to it. startClicked has the range boxes confirmed before it writes, so a refused text
 * leaves the dialog open and the selection as it was.
 */
#include "screen/dialogs/fm_sc_sel_p5x.h"
#include "screen/dialogs/dialogs_text_ids.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "link/comm/link_state.h"
#include "screen/data/screen_text_ids.h"
#include "screen/dialogs/selection_rules.h"
#include "services/core/texts/lang.h"
#include "services/ui/controls/check_state.h"
#include "services/ui/controls/position_combo.h"
#include "services/ui/controls/range_combos.h"
#include "services/ui/dialogs/dialog_stack.h"
#include "services/ui/localize/localize_form.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/status/ready_state.h"
#include "services/ui/whatsthis/help_ids.h"
#include "windows/forms/option_dialog.h"

namespace zk {
namespace {

using namespace dialogs_text;

constexpr TextId kActiveScreen = 15663;
constexpr TextId kAllReplay = 15664;
constexpr TextId kFrom = 15665;
constexpr TextId kActiveHelp = 15666;
constexpr TextId kAllReplayHelp = 15667;
constexpr TextId kRangeHelp = 15668;
constexpr TextId kFromWhatsThis = 15669;
constexpr TextId kTo = 15670;
constexpr TextId kToWhatsThis = 15671;
constexpr TextId kFirstPosition = 15672;
constexpr TextId kAllScreens = 15677;
constexpr TextId kSelection = 15678;
constexpr TextId kSelectionHelp = 15679;
constexpr TextId kAllScreensHelp = 15680;

}  // namespace

// The radio buttons and combos take the two frames as parents, so the class has to declare
// FrScreens and FrReplays before them.
FmScSelP5x::FmScSelP5x(QWidget* parent)
    : OptionDialog(parent, FormMouse::kLeavesHelp),
      FrScreens(new QGroupBox(this)),
      FrReplays(new QGroupBox(this)),
      OpScr{new QRadioButton(FrScreens), new QRadioButton(FrScreens), new QRadioButton(FrReplays),
            new QRadioButton(FrReplays)},
      ChScreen{},
      CbFrom(new QComboBox(FrReplays)),
      LbTo(new QLabel(FrReplays)),
      CbTo(new QComboBox(FrReplays)),
      BtStart(OptionButton(this, "BtStart", "&Start")),
      BtCancel(OptionButton(this, "BtCancel", "Cancel")),
      BtHelp(OptionButton(this, "BtHelp", "&Help")) {
  setObjectName("FmScSelP5x");
  OptionDialogFrame(this);
  BtStart->setDefault(true);
  for (std::size_t i = 0; i < OpScr.size(); ++i) OpScr[i]->setObjectName(QStringLiteral("OpScr%1").arg(i));
  for (std::size_t i = 0; i < ChScreen.size(); ++i) {
    ChScreen[i] = new QCheckBox(FrScreens);
    ChScreen[i]->setObjectName(QStringLiteral("ChScreen%1").arg(i));
  }
  CbFrom->setObjectName("CbFrom");
  CbTo->setObjectName("CbTo");
  LbTo->setObjectName("LbTo");
  range_ = new RangeCombos(CbFrom, CbTo,
                           {screen_text::kBadPosition, OpScr[kOptionReplayRange], {BtCancel, BtStart}});
  // The options stand in two frames but are one choice.
  auto* options = new QButtonGroup(this);
  // Radio buttons exclude each other by themselves only under one parent; without the group, one
  // option in each frame could be on at once. A change toggles both the old and the new option, so
  // updateEnabling may run twice, which does no harm because it works everything out afresh from
  // option().
  for (QRadioButton* option : OpScr) {
    options->addButton(option);
    connect(option, &QRadioButton::toggled, this, [this] { updateEnabling(); });
  }
  connect(BtStart, &QPushButton::clicked, this, [this] { startClicked(); });
  connect(BtCancel, &QPushButton::clicked, this, [this] { DialogClose(this, kDialogCancelled); });
  connect(BtHelp, &QPushButton::clicked, this, [this] {
    // Help does not open while the range boxes report something pending.
    if (!range_->pending()) msgBoxHooks().helpShowContext(this, kSelHelpTopic);
  });
  for (QWidget* w : std::initializer_list<QWidget*>{FrScreens, FrReplays, OpScr[0], OpScr[1], OpScr[2],
                                                    OpScr[3], BtStart, BtCancel, BtHelp}) {
    w->setMouseTracking(true);
    w->installEventFilter(this);
  }
}

void FmScSelP5x::formLoad() {
  // The limits keep count_ usable as an index bound for ChScreen and the selection; a model that
  // reports 0 screens is treated as having one.
  count_ = std::clamp<int16_t>(linkState().capabilities.screenCount, 1, kScreenRegisters);
  several_ = count_ > 1;
  LangLocalizeForm(this, kSelCaption, kSelCaption);
  setWindowTitle(LangText(kSelCaption));
  SetHelpContextId(this, kSelCaption);
  // The frames' captions serve as their help ids only.
  FrScreens->setTitle(QString());
  FrReplays->setTitle(QString());
  const std::pair<QWidget*, TextId> controls[] = {
      {OpScr[0], several_ ? kAllScreens : kActiveScreen},
      {OpScr[1], kSelection},
      {OpScr[2], kAllReplay},
      {OpScr[3], kFrom},
      {LbTo, kTo},
      {BtStart, kSelStart},
      {BtCancel, kSelCancel},
      {BtHelp, kSelHelp},
  };
  for (const auto& [control, id] : controls) {
    LangLocalizeControl(control, id);
    SetWhatsThisHelpId(control, id);
  }
  SetWhatsThisHelpId(FrScreens, kSelScreensFrame);
  SetWhatsThisHelpId(FrReplays, kSelReplaysFrame);
  SetWhatsThisHelpId(CbFrom, kFromWhatsThis);
  SetWhatsThisHelpId(CbTo, kToWhatsThis);

  const ScreenRequests& selection = screenSelection();
  // Qt gives a widget only one layout and refuses a second, so formLoad can build these layouts
  // just once for each dialog object.
  auto* screens = new QGridLayout(FrScreens);
  screens->addWidget(OpScr[0], 0, 0, 1, 4);
  screens->addWidget(OpScr[1], 1, 0, 1, 4);
  OpScr[1]->setVisible(several_);
  // ScrSelRowsPerColumn is held to at least 1 because rows is a divisor below.
  const int16_t rows = several_ ? std::max<int16_t>(ScrSelRowsPerColumn(count_), 1) : 1;
  // The loop runs over all the registers, not just count_, so that the boxes the model has no
  // screen for are hidden too.
  for (int16_t i = 0; i < kScreenRegisters; ++i) {
    QCheckBox* box = ChScreen[static_cast<std::size_t>(i)];
    const bool shown = several_ && i < count_;
    box->setVisible(shown);
    if (!shown) continue;
    box->setText(LangText(LangScreenMemoryTextId(i)));
    GeneralSetCheck(*box, selection[static_cast<std::size_t>(i)].chosen);
    // The actual screen has grid row 2 to itself, above the columns of stored screens.
    if (i == 0) {
      screens->addWidget(box, 2, 0);
    } else {
      // Stored screens fill the grid column by column from row 3. With 5 rows, screen 1 lands in
      // row 3, column 0, and screen 7 in row 3 + 6 % 5 = 4, column 6 / 5 = 1.
      screens->addWidget(box, 3 + (i - 1) % rows, (i - 1) / rows);
    }
  }
  auto* replays = new QGridLayout(FrReplays);
  replays->addWidget(OpScr[2], 0, 0, 1, 4);
  replays->addWidget(OpScr[3], 1, 0);
  replays->addWidget(CbFrom, 1, 1);
  replays->addWidget(LbTo, 1, 2);
  replays->addWidget(CbTo, 1, 3);
  for (QComboBox* combo : {CbFrom, CbTo}) {
    // The positions and frames have to be in the combos before the remembered codes can be
    // selected below. After ScrResetSelection those codes are 5 (last) for from and 1 (first) for
    // to.
    SequenceFillCombo(*combo, kFirstPosition);
    SequenceAddFrames(*combo);
  }
  SequenceSelectCombo(*CbFrom, selection[0].from);
  SequenceSelectCombo(*CbTo, selection[0].to);

  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {BtStart, BtCancel, BtHelp}) buttons->addWidget(b);
  buttons->addStretch();
  auto* frames = new QVBoxLayout;
  frames->addWidget(FrScreens);
  frames->addWidget(FrReplays);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(frames);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  GeneralSetCheck(*OpScr[static_cast<std::size_t>(ScrSelInitialOption(selection, count_))], true);
  // Called outright as well, so that the controls match the option even if setting it changed
  // nothing and no toggled signal came.
  updateEnabling();
  DialogOnLoad(this, false);
}

// Falls back to kOptionAll while no button is checked, as before formLoad has set one.
int FmScSelP5x::option() const {
  for (std::size_t i = 0; i < OpScr.size(); ++i) {
    if (OpScr[i]->isChecked()) return static_cast<int>(i);
  }
  return kOptionAll;
}

// The range boxes are not disabled: with another option chosen, Tab skips them but a click still
// reaches them. The screen boxes are really disabled, up to count_, as the rest are hidden.
void FmScSelP5x::updateEnabling() {
  const int chosen = option();
  for (QComboBox* combo : {CbFrom, CbTo})
    combo->setFocusPolicy(chosen == kOptionReplayRange ? Qt::StrongFocus : Qt::ClickFocus);
  for (int16_t i = 0; i < count_; ++i)
    ChScreen[static_cast<std::size_t>(i)]->setEnabled(chosen == kOptionSelection);
}

// The confirmation has to come first, since the codes read from the combos below go straight into
// the shared selection.
void FmScSelP5x::startClicked() {
  if (!range_->confirm()) return;
  std::array<bool, kScreenRegisters> ticked{};
  // Ticks are read whatever option is chosen, including those of hidden or disabled boxes;
  // option() and count_ go along with them to ScrSelWriteP5x.
  for (std::size_t i = 0; i < ticked.size(); ++i) ticked[i] = GeneralGetCheck(*ChScreen[i]);
  ScrSelWriteP5x(screenSelection(), option(), count_, ticked, SequenceComboCode(*CbFrom),
                 SequenceComboCode(*CbTo));
  DialogClose(this, kDialogAccepted);
}

bool FmScSelP5x::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
    showHelpLine(watched);
  }
  return ZkDialog::eventFilter(watched, event);
}

// The options are compared one by one because each is watched itself, apart from the frame it
// stands in. OpScr[0] needs the same several_ test as its caption in formLoad, or the help would
// describe the other meaning.
void FmScSelP5x::showHelpLine(QObject* watched) {
  if (watched == BtStart) {
    StatShowHelpById(kSelStartHelp);
  } else if (watched == FrScreens) {
    StatShowHelpById(kSelScreensHelp);
  } else if (watched == OpScr[0]) {
    StatShowHelpById(several_ ? kAllScreensHelp : kActiveHelp);
  } else if (watched == OpScr[1]) {
    StatShowHelpById(kSelectionHelp);
  } else if (watched == OpScr[2]) {
    StatShowHelpById(kAllReplayHelp);
  } else if (watched == OpScr[3]) {
    StatShowHelpById(kRangeHelp);
  } else {
    ShowCommonButtonHelp(watched, nullptr, BtCancel, BtHelp);
  }
}

}  // namespace zk
