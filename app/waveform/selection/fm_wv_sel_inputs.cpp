/*
 * Builds the controls that two input selection dialogs share and keeps them enabled to match the
 * ticks. A click on a box or a change of option leads to updateEnabling, which reads boxes(), asks
 * the derived dialog's enabling() for the rules and applies the answer. A derived constructor adds
 * its own options and then calls layOut; its formLoad later calls loadShared for the texts and
 * remembered ticks. The stored selection is only read here; writing it is left to the derived
 * startClicked.
 */
#include "waveform/selection/fm_wv_sel_inputs.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "services/ui/controls/check_state.h"
#include "services/ui/dialogs/dialog_stack.h"
#include "services/ui/localize/localize_form.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/status/ready_state.h"
#include "services/ui/whatsthis/help_ids.h"
#include "waveform/selection/selection_text_ids.h"
#include "windows/forms/option_dialog.h"

namespace zk {

using namespace selection_text;

FmWvSelInputs::FmWvSelInputs(const char* name, bool multiple, QWidget* parent)
    : OptionDialog(parent),
      FrInputs(new QGroupBox(this)),
      FrTrendPlot(new QGroupBox(this)),
      ChChannel{new QCheckBox(FrInputs), new QCheckBox(FrInputs)},
      ChTpChannel{new QCheckBox(FrTrendPlot), new QCheckBox(FrTrendPlot)},
      BtOk(OptionButton(this, "BtOk", "&Start")),
      BtCancel(OptionButton(this, "BtCancel", "Cancel")),
      BtHelp(OptionButton(this, "BtHelp", "&Help")),
      multiple_(multiple),
      options_(new QButtonGroup(this)) {
  setObjectName(QString::fromLatin1(name));
  OptionDialogFrame(this);
  setMouseTracking(true);
  BtOk->setDefault(true);
  FrInputs->setObjectName("FrInputs");
  FrTrendPlot->setObjectName("FrTrendPlot");
  for (std::size_t i = 0; i < 2; ++i) {
    ChChannel[i]->setObjectName(QStringLiteral("ChChannel%1").arg(i));
    ChTpChannel[i]->setObjectName(QStringLiteral("ChTpChannel%1").arg(i));
    // setChecked does not emit clicked, so code that sets ticks has to see to it that
    // updateEnabling runs afterwards.
    for (QCheckBox* box : {ChChannel[i], ChTpChannel[i]})
      connect(box, &QCheckBox::clicked, this, [this] { updateEnabling(); });
  }
  // No option is checked yet, so toggled cannot fire and reach the pure virtual enabling() while
  // the derived part is still unbuilt.
  addOption(kRangeLive, new QRadioButton(FrInputs));
  addOption(kRangeTrendPlot, new QRadioButton(FrTrendPlot));
  connect(BtOk, &QPushButton::clicked, this, [this] {
    if (!refusing()) startClicked();
  });
  connect(BtCancel, &QPushButton::clicked, this, [this] { DialogClose(this, kDialogCancelled); });
  connect(BtHelp, &QPushButton::clicked, this, [this] {
    if (!refusing()) msgBoxHooks().helpShowContext(this, kSelHelpTopic);
  });
  watch({FrInputs, FrTrendPlot, ChChannel[0], ChChannel[1], ChTpChannel[0], ChTpChannel[1], BtOk, BtCancel,
         BtHelp});
}

// The option number is both the index into OpRange and the button's id in the group, so it must
// lie in 0 to 3. The one exclusive group lets options in different frames switch each other off,
// which Qt's default exclusion by parent would not do.
void FmWvSelInputs::addOption(int16_t option, QRadioButton* button) {
  button->setObjectName(QStringLiteral("OpRange%1").arg(option));
  OpRange[static_cast<std::size_t>(option)] = button;
  options_->addButton(button, option);
  connect(button, &QRadioButton::toggled, this, [this] { updateEnabling(); });
  watch({button});
}

void FmWvSelInputs::layOut(std::initializer_list<QGroupBox*> ownFrames) {
  auto* trends = new QVBoxLayout(FrTrendPlot);
  trends->addWidget(OpRange[kRangeTrendPlot]);
  for (QCheckBox* box : ChTpChannel) trends->addWidget(box);
  auto* frames = new QVBoxLayout;
  frames->addWidget(FrInputs);
  for (QGroupBox* frame : ownFrames) frames->addWidget(frame);
  frames->addWidget(FrTrendPlot);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {BtOk, BtCancel, BtHelp}) buttons->addWidget(b);
  buttons->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(frames);
  layout->addLayout(buttons);
  // The dialog keeps to its layout's size hint, so the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void FmWvSelInputs::watch(std::initializer_list<QWidget*> widgets) {
  for (QWidget* w : widgets) {
    // Without tracking, Qt sends MouseMove only while a mouse button is held, and eventFilter
    // would miss plain hovering.
    w->setMouseTracking(true);
    w->installEventFilter(this);
  }
}

void FmWvSelInputs::loadShared(int16_t option) {
  LangLocalizeForm(this, kSelPlacement, kSelCaption);
  SetHelpContextId(this, kSelPlacement);
  // The frames' captions serve as their help ids only.
  FrInputs->setTitle(QString());
  FrTrendPlot->setTitle(QString());
  SetWhatsThisHelpId(FrInputs, kSelInputsFrame);
  SetWhatsThisHelpId(FrTrendPlot, kSelTrendFrame);
  std::vector<std::pair<QWidget*, TextId>> controls = {
      {OpRange[kRangeLive], kSelLive},
      {OpRange[kRangeTrendPlot], kSelTrend},
      {ChChannel[0], kSelInputA},
      {ChChannel[1], kSelInputA + 1},
      {ChTpChannel[0], kSelTrendA},
      {ChTpChannel[1], kSelTrendA + 1},
      {BtOk, kSelStart},
      {BtCancel, kSelCancel},
      {BtHelp, kSelHelp},
  };
  for (const auto& [control, id] : controls) {
    LangLocalizeControl(control, id);
    SetWhatsThisHelpId(control, id);
  }
  // These replace the ids the loop has just given the three buttons, so they must come after it.
  SetWhatsThisHelpId(BtOk, kSelStartWhatsThis);
  SetWhatsThisHelpId(BtCancel, kSelCancelWhatsThis);
  SetWhatsThisHelpId(BtHelp, kSelHelpWhatsThis);

  const WvSelection& selection = wavSources();
  for (std::size_t i = 0; i < 2; ++i) {
    // Entries 0 and 1 are the inputs, 2 and 3 their trend plots: for i = 1 the boxes take entries
    // 1 and 3.
    GeneralSetCheck(*ChChannel[i], selection[i].selected);
    GeneralSetCheck(*ChTpChannel[i], selection[i + 2].selected);
  }
  // The button is null for an option the dialog never added, such as a replay option on the R3x;
  // the live option is then checked instead.
  QRadioButton* shown = OpRange[static_cast<std::size_t>(option)];
  GeneralSetCheck(shown != nullptr ? *shown : *OpRange[kRangeLive], true);
}

// Reads the ticks of disabled boxes too and leaves the replay ticks to the dialog that has them;
// the enabling rules decide what counts. checkedId() is -1 with nothing checked, which becomes 0
// here.
WvSelBoxes FmWvSelInputs::boxes() const {
  WvSelBoxes b;
  b.option = static_cast<int16_t>(std::max(options_->checkedId(), 0));
  for (std::size_t i = 0; i < 2; ++i) {
    b.live[i] = GeneralGetCheck(*ChChannel[i]);
    b.trend[i] = GeneralGetCheck(*ChTpChannel[i]);
  }
  return b;
}

// Enabling leaves the ticks alone, so a box still has its old tick when its option is chosen
// again. Disabling FrTrendPlot also disables everything inside it, whatever the boxes' own
// setting.
void FmWvSelInputs::updateEnabling() {
  const WvSelEnabling e = enabling(boxes());
  for (std::size_t i = 0; i < 2; ++i) {
    ChChannel[i]->setEnabled(e.liveBoxes);
    ChTpChannel[i]->setEnabled(e.trendBoxes);
  }
  FrTrendPlot->setEnabled(e.trendOption);
  applyOwn(e);
  BtOk->setEnabled(e.start);
}

void FmWvSelInputs::showEvent(QShowEvent* event) {
  ZkDialog::showEvent(event);
  // Must run before the focus is set: the choice between Start and Cancel depends on whether Start
  // is enabled, and a disabled button cannot take the focus.
  updateEnabling();
  (BtOk->isEnabled() ? BtOk : BtCancel)->setFocus(Qt::OtherFocusReason);
}

void FmWvSelInputs::showSharedHelpLine(QObject* watched) {
  const std::pair<const QObject*, TextId> lines[] = {
      {FrInputs, kSelInputsHelp},
      {FrTrendPlot, kSelTrendFrameHelp},
      {OpRange[kRangeLive], kSelLiveHelp},
      {OpRange[kRangeTrendPlot], kSelTrendHelp},
      {ChChannel[0], kSelInputAHelp},
      {ChChannel[1], kSelInputAHelp + 1},
      {ChTpChannel[0], kSelTrendAHelp},
      {ChTpChannel[1], kSelTrendAHelp + 1},
      {BtOk, kSelStartHelp},
  };
  for (const auto& [control, id] : lines) {
    if (watched == control) {
      StatShowHelpById(id);
      return;
    }
  }
  ShowCommonButtonHelp(watched, nullptr, BtCancel, BtHelp);
}

bool FmWvSelInputs::eventFilter(QObject* watched, QEvent* event) {
  // The event is not consumed by showing the help line; ZkDialog decides whether it goes on to the
  // control.
  if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) showSharedHelpLine(watched);
  return ZkDialog::eventFilter(watched, event);
}

}  // namespace zk
