/*
 * Builds check boxes from the reading table and writes their ticks back when Start goes through.
 * The constructor makes a hidden box for each possible slot; formLoad then fills and shows as many
 * as there are readings to offer, and notes in boxSlots_ which slot each stands for. The later
 * steps walk boxSlots_, so boxes past its end never count. Ticks live in the boxes alone until
 * startClicked copies them.
 */
#include "meter/dialogs/fm_mt_sel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "link/commands/status/status_reply.h"
#include "meter/dialogs/selection_text_ids.h"
#include "meter/hooks/meter_hooks.h"
#include "services/core/texts/lang.h"
#include "services/ui/dialogs/dialog_stack.h"
#include "services/ui/localize/localize_form.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/status/ready_state.h"
#include "services/ui/whatsthis/help_ids.h"
#include "windows/forms/option_dialog.h"

namespace zk {

using namespace selection_text;

int16_t MetHelpOffset() {
  return meterState().currentMode == kModeScope ? int16_t{kScopeOffset} : int16_t{0};
}

FmMtSel::FmMtSel(QWidget* parent)
    : OptionDialog(parent),
      FrReadings(new QGroupBox(this)),
      BtOk(OptionButton(this, "BtOk", "&Start")),
      BtCancel(OptionButton(this, "BtCancel", "Cancel")),
      BtAll(OptionButton(this, "BtAll", "&All")),
      BtClear(OptionButton(this, "BtClear", "C&lear")),
      BtHelp(OptionButton(this, "BtHelp", "&Help")) {
  setObjectName("FmMtSel");
  OptionDialogFrame(this);
  FrReadings->setObjectName("FrReadings");
  BtOk->setDefault(true);
  auto* boxes = new QVBoxLayout(FrReadings);
  for (std::size_t i = 0; i < ChReading.size(); ++i) {
    QCheckBox* box = new QCheckBox(FrReadings);
    box->setObjectName(QStringLiteral("ChReading%1").arg(i));
    box->hide();
    boxes->addWidget(box);
    connect(box, &QCheckBox::toggled, this, [this] { updateButtons(); });
    ChReading[i] = box;
  }
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {BtOk, BtCancel, BtAll, BtClear}) buttons->addWidget(b);
  buttons->addStretch();
  buttons->addWidget(BtHelp);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(FrReadings);
  layout->addLayout(buttons);
  // Hidden boxes take no room in a Qt layout, so the fixed size follows the boxes formLoad shows.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(BtOk, &QPushButton::clicked, this, [this] { startClicked(); });
  connect(BtCancel, &QPushButton::clicked, this, [this] { DialogClose(this, kDialogCancelled); });
  connect(BtAll, &QPushButton::clicked, this, [this] { checkAll(true); });
  connect(BtClear, &QPushButton::clicked, this, [this] { checkAll(false); });
  connect(BtHelp, &QPushButton::clicked, this, [this] { msgBoxHooks().helpShowContext(this, kHelpContext); });
  for (QWidget* w : std::initializer_list<QWidget*>{FrReadings, BtOk, BtCancel, BtAll, BtClear, BtHelp}) {
    // Without tracking, Qt sends MouseMove only while a button is held, and eventFilter would miss
    // plain hovering.
    w->setMouseTracking(true);
    w->installEventFilter(this);
  }
}

void FmMtSel::formLoad() {
  // Taken once per load, so the help lines shown later match the caption and frame even if the
  // mode changes meanwhile.
  offset_ = MetHelpOffset();
  LangLocalizeForm(this, kForm, kForm + offset_);
  setWindowTitle(LangText(kForm + offset_));
  LangLocalizeControl(FrReadings, kFrame + offset_);
  FrReadings->setTitle(LangText(kFrame + offset_));
  // Help ids take no offset: both modes share the same help topics.
  SetHelpContextId(this, kForm);
  SetWhatsThisHelpId(FrReadings, kFrame);
  const std::pair<QPushButton*, TextId> buttons[] = {
      {BtOk, kStart}, {BtCancel, kCancel}, {BtAll, kAll}, {BtClear, kClear}, {BtHelp, kHelp},
  };
  for (const auto& [button, id] : buttons) {
    LangLocalizeControl(button, id);
    SetWhatsThisHelpId(button, id);
  }
  boxSlots_.clear();
  for (int16_t slot = 1; slot <= kReadingCount; ++slot) {
    const ReadingRecord& r = MetReading(slot);
    if (!r.present || !r.selectable) continue;
    // The count of boxes filled so far is the next free index. If only slots 2 and 5 qualify, they
    // get boxes 0 and 1, with help ids 15517 and 15518.
    QCheckBox* box = ChReading[boxSlots_.size()];
    SetWhatsThisHelpId(box, int32_t(kFirstBox + boxSlots_.size()));
    box->setText(u' ' + r.shortLabel);
    box->setEnabled(r.valid);
    // Ticking a box fires updateButtons before its slot is in boxSlots_, so that count misses it;
    // the call at the end of formLoad sets the buttons right.
    box->setChecked(r.valid && r.selected);
    box->show();
    boxSlots_.push_back(slot);
  }
  OptionDialogRoomForTitle(this, FrReadings);
  DialogOnLoad(this, false);
  updateButtons();
}

void FmMtSel::showEvent(QShowEvent* event) {
  ZkDialog::showEvent(event);
  updateButtons();
  if (BtOk->isEnabled()) {
    BtOk->setFocus();
  } else if (BtCancel->isEnabled()) {
    BtCancel->setFocus();
  }
}

void FmMtSel::updateButtons() {
  int checked = 0;
  int enabled = 0;
  for (std::size_t i = 0; i < boxSlots_.size(); ++i) {
    const QCheckBox* box = ChReading[i];
    if (!box->isEnabled()) continue;
    ++enabled;
    if (box->isChecked()) ++checked;
  }
  BtOk->setEnabled(checked > 0);
  BtClear->setEnabled(checked > 0);
  // With four enabled boxes and three ticked All is on, with four ticked off. With none enabled
  // both counts are 0, and Start, Clear and All are all off.
  BtAll->setEnabled(checked != enabled);
}

void FmMtSel::checkAll(bool checked) {
  for (std::size_t i = 0; i < boxSlots_.size(); ++i) {
    if (ChReading[i]->isEnabled()) ChReading[i]->setChecked(checked);
  }
  updateButtons();
}

void FmMtSel::startClicked() {
  int32_t checked = 0;
  for (std::size_t i = 0; i < boxSlots_.size(); ++i) {
    if (ChReading[i]->isEnabled() && ChReading[i]->isChecked()) ++checked;
  }
  // A refused confirmation leaves the dialog open and the table untouched.
  if (checked == 0 || !meterHooks().confirmMany(checked)) return;
  for (std::size_t i = 0; i < boxSlots_.size(); ++i) {
    // A disabled box shows no tick, but its reading may still be selected in the table; skipping
    // it keeps that choice for when the reading is valid again.
    if (ChReading[i]->isEnabled()) MetReading(boxSlots_[i]).selected = ChReading[i]->isChecked();
  }
  DialogClose(this, kDialogAccepted);
}

bool FmMtSel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
    if (watched == BtAll) {
      StatShowHelpById(kAllHelp + offset_);
    } else if (watched == BtOk) {
      StatShowHelpById(kStartHelp + offset_);
    } else if (watched == FrReadings) {
      StatShowHelpById(kFrameHelp + offset_);
    } else if (watched == BtClear) {
      StatShowHelpById(kClearHelp);
    } else {
      ShowCommonButtonHelp(watched, nullptr, BtCancel, BtHelp);
    }
  }
  return ZkDialog::eventFilter(watched, event);
}

}  // namespace zk
