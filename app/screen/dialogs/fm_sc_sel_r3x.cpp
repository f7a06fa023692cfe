/*
 * Offers a fixed range of 16 memories in an editable combo, or all of them, and writes the pick
 * into the shared screenSelection(). formLoad lists the memory names and builds items_, from which
 * the combo is filled; startClicked finds the choice in those same items_ and lets the ScrSel
 * rules set the requests. The model's capabilities are not consulted here, so the range comes from
 * the constants alone.
 */
#include "screen/dialogs/fm_sc_sel_r3x.h"
#include "screen/dialogs/dialogs_text_ids.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "screen/dialogs/memory_combo.h"
#include "screen/dialogs/screen_select.h"
#include "services/core/texts/lang.h"
#include "services/ui/controls/check_state.h"
#include "services/ui/dialogs/dialog_stack.h"
#include "services/ui/localize/localize_form.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/status/ready_state.h"
#include "services/ui/whatsthis/help_ids.h"
#include "windows/forms/option_dialog.h"

namespace zk {
namespace {

using namespace dialogs_text;

// The memories the combo lists.
constexpr int16_t kLastMemory = 15;
// The count, 16 for memories 0 to 15. It has to stay within kScreenRegisters (21), because
// startClicked uses it as an index bound on the requests.
constexpr int16_t kListed = kLastMemory + 1;

}  // namespace

FmScSelR3x::FmScSelR3x(QWidget* parent)
    : OptionDialog(parent, FormMouse::kLeavesHelp),
      FrScreens(new QGroupBox(this)),
      OpScr(new QRadioButton(FrScreens)),
      CbScSel(new QComboBox(FrScreens)),
      BtStart(OptionButton(this, "BtStart", "&Start")),
      BtCancel(OptionButton(this, "BtCancel", "Cancel")),
      BtHelp(OptionButton(this, "BtHelp", "&Help")) {
  setObjectName("FmScSelR3x");
  OptionDialogFrame(this);
  BtStart->setDefault(true);
  OpScr->setObjectName("OpScr0");
  CbScSel->setObjectName("CbScSel");
  CbScSel->setEditable(true);
  CbScSel->setInsertPolicy(QComboBox::NoInsert);
  auto* frame = new QVBoxLayout(FrScreens);
  frame->addWidget(OpScr);
  frame->addWidget(CbScSel);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {BtStart, BtCancel, BtHelp}) buttons->addWidget(b);
  buttons->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(FrScreens);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(BtStart, &QPushButton::clicked, this, [this] { startClicked(); });
  connect(BtCancel, &QPushButton::clicked, this, [this] { DialogClose(this, kDialogCancelled); });
  connect(BtHelp, &QPushButton::clicked, this,
          [this] { msgBoxHooks().helpShowContext(this, kSelHelpTopic); });
  for (QWidget* w : std::initializer_list<QWidget*>{FrScreens, BtStart, BtCancel, BtHelp}) {
    w->setMouseTracking(true);
    w->installEventFilter(this);
  }
}

void FmScSelR3x::formLoad() {
  LangLocalizeForm(this, kSelCaption, kSelCaption);
  setWindowTitle(LangText(kSelCaption));
  SetHelpContextId(this, kSelCaption);
  FrScreens->setTitle(QString());
  SetWhatsThisHelpId(FrScreens, kSelScreensFrame);
  const std::pair<QWidget*, TextId> controls[] = {
      {OpScr, kSelReplaysFrame}, {BtStart, kSelStart}, {BtCancel, kSelCancel}, {BtHelp, kSelHelp}};
  for (const auto& [control, id] : controls) {
    LangLocalizeControl(control, id);
    SetWhatsThisHelpId(control, id);
  }
  memories_ = screenSelectHooks().listMemoryNames(0, kLastMemory);
  int selected = 0;
  // selected goes in as 0, and the value it has after this call is the row the combo starts on, so
  // the items must be built before the combo is filled.
  items_ = ScrSelR3xItems(memories_, selected);
  FillMemoryCombo(*CbScSel, items_, selected);
  // The only option, so it is checked at every load, and startClicked does not ask for its state.
  GeneralSetCheck(*OpScr, true);
  DialogOnLoad(this, false);
}

// With no matching item the dialog stays open and the selection keeps its old requests.
void FmScSelR3x::startClicked() {
  const MemoryItem* item = MemoryComboChoice(*CbScSel, items_);
  if (!item) return;
  ScreenRequests& requests = screenSelection();
  if (item->memory == kAllMemories) {
    ScrSelChooseAll(requests, memories_, kListed);
  } else {
    // The memory number is used as the register directly, with no translation by model.
    ScrSelChooseOne(requests, item->memory, kListed);
  }
  // The selection lives for the whole run and its entry 0 can still carry a replay mode from an
  // earlier choice. Setting the mode back makes entries 0 to 15 ask for the register's own screen;
  // entries 16 to 20 are not touched by this loop.
  for (int16_t i = 0; i < kListed; ++i) requests[static_cast<std::size_t>(i)].mode = kScreenModeOwn;
  DialogClose(this, kDialogAccepted);
}

bool FmScSelR3x::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
    if (watched == BtStart)
      StatShowHelpById(kSelStartHelp);
    else if (watched == FrScreens)
      StatShowHelpById(kSelScreensHelp);
    else
      ShowCommonButtonHelp(watched, nullptr, BtCancel, BtHelp);
  }
  // Showing help does not use the event up: the base decides whether it goes on to the control.
  return ZkDialog::eventFilter(watched, event);
}

}  // namespace zk
