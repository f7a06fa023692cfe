/*
 * Extends the shared input dialog with a replay frame: all replays, or a range picked in two
 * combos, and a box per input. The base class's updateEnabling calls back into enabling() for the
 * rules and applyOwn() for the replay controls. While range_ has a refused combo text pending,
 * Start, Help and mouse clicks on the boxes and options have no effect. Start lets range_ confirm
 * the combos first, then writes the selection and closes the dialog.
 */
#include "waveform/selection/fm_wv_sel_p5x.h"

#include <QEvent>
#include <QGridLayout>
#include <QVBoxLayout>

#include "services/ui/controls/check_state.h"
#include "services/ui/controls/position_combo.h"
#include "services/ui/controls/range_combos.h"
#include "services/ui/dialogs/dialog_stack.h"
#include "services/ui/localize/localize_form.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/status/ready_state.h"
#include "services/ui/whatsthis/help_ids.h"
#include "waveform/selection/selection_text_ids.h"

namespace zk {

using namespace selection_text;

FmWvSelP5x::FmWvSelP5x(bool multiple, QWidget* parent)
    : FmWvSelInputs("FmWvSelP5x", multiple, parent),
      FrReplay(new QGroupBox(this)),
      CbFrom(new QComboBox(FrReplay)),
      LbTo(new QLabel(FrReplay)),
      CbTo(new QComboBox(FrReplay)),
      ChRpChannel{new QCheckBox(FrReplay), new QCheckBox(FrReplay)} {
  FrReplay->setObjectName("FrReplay");
  CbFrom->setObjectName("CbFrom");
  CbTo->setObjectName("CbTo");
  LbTo->setObjectName("LbTo");
  // Joining the base class's button group makes these two exclusive with the live and trend plot
  // options in the other frames.
  addOption(kRangeAllReplays, new QRadioButton(FrReplay));
  addOption(kRangeReplaysFromTo, new QRadioButton(FrReplay));
  for (std::size_t i = 0; i < 2; ++i) {
    ChRpChannel[i]->setObjectName(QStringLiteral("ChRpChannel%1").arg(i));
    connect(ChRpChannel[i], &QCheckBox::clicked, this, [this] { updateEnabling(); });
  }
  // Takes the button of the from-to option, so it comes after addOption. refusing() and
  // eventFilter() use range_ without a null check, so it must be set before a watched control
  // receives an event.
  range_ = new RangeCombos(CbFrom, CbTo,
                           {.badItemText = kSelBadPosition,
                            .rangeOption = OpRange[kRangeReplaysFromTo],
                            .selfChecking = {BtCancel, BtOk},
                            .endAfterEvents = true});
  watch({FrReplay, LbTo, ChRpChannel[0], ChRpChannel[1]});

  auto* inputs = new QVBoxLayout(FrInputs);
  inputs->addWidget(OpRange[kRangeLive]);
  for (QCheckBox* box : ChChannel) inputs->addWidget(box);
  auto* replays = new QGridLayout(FrReplay);
  // The range row below needs four columns, so the other rows span all four.
  replays->addWidget(OpRange[kRangeAllReplays], 0, 0, 1, 4);
  replays->addWidget(OpRange[kRangeReplaysFromTo], 1, 0);
  replays->addWidget(CbFrom, 1, 1);
  replays->addWidget(LbTo, 1, 2);
  replays->addWidget(CbTo, 1, 3);
  replays->addWidget(ChRpChannel[0], 2, 0, 1, 4);
  replays->addWidget(ChRpChannel[1], 3, 0, 1, 4);
  layOut({FrReplay});
}

void FmWvSelP5x::formLoad() {
  const WvSelection& selection = wavSources();
  // WavSelWriteP5x stores the same range option for both inputs, so entry 0 stands for both.
  loadShared(WavSelInitialOption(selection[0].rangeOption, multiple_, true));
  FrReplay->setTitle(QString());
  SetWhatsThisHelpId(FrReplay, kSelReplayFrame);
  const std::pair<QWidget*, TextId> controls[] = {
      {OpRange[kRangeAllReplays], kSelAllReplays},
      {OpRange[kRangeReplaysFromTo], kSelReplayRange},
      {CbFrom, kSelFrom},
      {LbTo, kSelTo},
      {CbTo, kSelToCombo},
      {ChRpChannel[0], kSelInputA},
      {ChRpChannel[1], kSelInputA + 1},
  };
  for (const auto& [control, id] : controls) {
    LangLocalizeControl(control, id);
    SetWhatsThisHelpId(control, id);
  }
  for (QComboBox* combo : {CbFrom, CbTo}) {
    SequenceFillCombo(*combo, kSelFirstPosition);
    SequenceAddFrames(*combo);
  }
  // The lists must be filled before a remembered position can be selected in them.
  SequenceSelectCombo(*CbFrom, selection[0].replayFrom);
  SequenceSelectCombo(*CbTo, selection[0].replayTo);
  // An input has one selected flag for live and replay alike, so both of its boxes start with the
  // same tick; the enabling rules let only the box of the chosen option count.
  for (std::size_t i = 0; i < 2; ++i) GeneralSetCheck(*ChRpChannel[i], selection[i].selected);
  // Runs the rules once more now that the replay boxes have their ticks, which loadShared could
  // not yet take into account.
  updateEnabling();
  DialogOnLoad(this, false);
}

// Ignores its argument, since the base class's boxes() leaves the replay ticks out; without
// allBoxes() a ticked replay box could not enable Start.
WvSelEnabling FmWvSelP5x::enabling(const WvSelBoxes&) const {
  return WavSelEnablingP5x(allBoxes(), multiple_);
}

WvSelBoxes FmWvSelP5x::allBoxes() const {
  WvSelBoxes b = boxes();
  for (std::size_t i = 0; i < 2; ++i) b.replay[i] = GeneralGetCheck(*ChRpChannel[i]);
  return b;
}

void FmWvSelP5x::applyOwn(const WvSelEnabling& e) {
  FrReplay->setEnabled(e.replayOptions);
  for (QComboBox* combo : {CbFrom, CbTo}) {
    combo->setEnabled(e.replayBoxes);
    // With all replays chosen the combos stay enabled but Tab skips them; a click can still give
    // them the focus.
    combo->setFocusPolicy(e.rangeTabStops ? Qt::StrongFocus : Qt::ClickFocus);
  }
  for (QCheckBox* box : ChRpChannel) box->setEnabled(e.replayBoxes);
}

void FmWvSelP5x::startClicked() {
  // A refused combo text leaves the dialog open and the selection untouched.
  if (!range_->confirm()) return;
  // The two positions are stored under every option, and formLoad reads them back from entry 0.
  WavSelWriteP5x(wavSources(), allBoxes(), multiple_, SequenceComboCode(*CbFrom), SequenceComboCode(*CbTo));
  DialogClose(this, kDialogAccepted);
}

bool FmWvSelP5x::isBox(const QObject* watched) const {
  for (std::size_t i = 0; i < 2; ++i) {
    if (watched == ChChannel[i] || watched == ChRpChannel[i] || watched == ChTpChannel[i]) return true;
  }
  for (const QRadioButton* option : OpRange) {
    if (watched == option) return true;
  }
  return false;
}

bool FmWvSelP5x::eventFilter(QObject* watched, QEvent* event) {
  // The click that took the focus from a refused box does not count.
  if (range_->pending() && isBox(watched) &&
      (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease ||
       event->type() == QEvent::MouseButtonDblClick)) {
    // Returning true keeps the event from the box or option, so neither its tick nor the enabling
    // changes.
    return true;
  }
  if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
    const std::pair<const QObject*, TextId> lines[] = {
        {FrReplay, kSelReplayFrameHelp},
        {OpRange[kRangeAllReplays], kSelAllReplaysHelp},
        {OpRange[kRangeReplaysFromTo], kSelReplayRangeHelp},
        {LbTo, kSelToHelp},
        {ChRpChannel[0], kSelInputAHelp},
        {ChRpChannel[1], kSelInputAHelp + 1},
    };
    for (const auto& [control, id] : lines) {
      if (watched == control) {
        StatShowHelpById(id);
        // Goes straight to ZkDialog, past the base class, whose table has no line for these
        // controls.
        return ZkDialog::eventFilter(watched, event);
      }
    }
  }
  return FmWvSelInputs::eventFilter(watched, event);
}

}  // namespace zk
