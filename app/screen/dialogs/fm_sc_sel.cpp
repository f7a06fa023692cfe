/*
 * Lets the user pick one memory or all of them in an editable combo and writes the pick into the
 * shared screenSelection(). formLoad takes the counts from the model's capabilities, lists the
 * memories and builds items_ for the combo; okClicked looks the choice up in the same items_ and
 * hands it to the ScrSel rules, so combo and items_ have to stay in step. Cancel closes the dialog
 * without touching the selection. The event filter adds help lines and still passes the events to
 * the base.
 */
#include "screen/dialogs/fm_sc_sel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <cmath>

#include "link/comm/link_state.h"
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

constexpr TextId kCaption = 15600;
constexpr TextId kOk = 15601;
constexpr TextId kCancel = 15602;
constexpr TextId kHelp = 15605;
constexpr int32_t kHelpTopic = 15607;
constexpr TextId kOkHelp = 15610;
constexpr TextId kClear = 15611;
constexpr TextId kClearHelp = 15612;
constexpr TextId kAll = 15613;
constexpr TextId kAllHelp = 15614;
constexpr TextId kScreensFrame = 15615;
constexpr TextId kScreensHelp = 15616;
constexpr TextId kSelectLabel = 15662;
constexpr int16_t kSmallCount = 6;
constexpr int16_t kRowsForAllButtons = 5;

}  // namespace

// Members are initialised in the order the class declares them, so FrScreens has to stay declared
// before the label and the combo that take it as their parent.
FmScSel::FmScSel(QWidget* parent)
    : OptionDialog(parent, FormMouse::kLeavesHelp),
      FrScreens(new QGroupBox(this)),
      ScSelLabel(new QLabel(FrScreens)),
      CbScSel(new QComboBox(FrScreens)),
      ChScreen{},
      BtOk(OptionButton(this, "BtOk", "&Start")),
      BtCancel(OptionButton(this, "BtCancel", "Cancel")),
      BtHelp(OptionButton(this, "BtHelp", "&Help")),
      BtAll(OptionButton(this, "BtAll", "&All")),
      BtClear(OptionButton(this, "BtClear", "C&lear")) {
  setObjectName("FmScSel");
  OptionDialogFrame(this);
  BtOk->setDefault(true);
  ScSelLabel->setObjectName("ScSelLabel");
  CbScSel->setObjectName("CbScSel");
  CbScSel->setEditable(true);
  CbScSel->setInsertPolicy(QComboBox::NoInsert);
  for (std::size_t i = 0; i < ChScreen.size(); ++i) {
    ChScreen[i] = new QCheckBox(FrScreens);
    ChScreen[i]->setObjectName(QStringLiteral("ChScreen%1").arg(i));
    ChScreen[i]->hide();
    connect(ChScreen[i], &QCheckBox::clicked, this, [this] {
      BtOk->setEnabled(true);
      BtClear->setEnabled(true);
    });
  }
  auto* frame = new QVBoxLayout(FrScreens);
  frame->addWidget(ScSelLabel);
  frame->addWidget(CbScSel);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {BtOk, BtCancel, BtAll, BtClear, BtHelp}) buttons->addWidget(b);
  buttons->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(FrScreens);
  layout->addLayout(buttons);
  // The dialog follows its layout's size hint, so it shrinks by itself when formLoad hides All and
  // Clear.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(BtOk, &QPushButton::clicked, this, [this] { okClicked(); });
  connect(BtCancel, &QPushButton::clicked, this, [this] { DialogClose(this, kDialogCancelled); });
  connect(BtHelp, &QPushButton::clicked, this, [this] { msgBoxHooks().helpShowContext(this, kHelpTopic); });
  connect(BtAll, &QPushButton::clicked, this, [this] { markAll(true); });
  connect(BtClear, &QPushButton::clicked, this, [this] { markAll(false); });
  for (QWidget* w : std::initializer_list<QWidget*>{FrScreens, BtOk, BtCancel, BtHelp, BtAll, BtClear}) {
    // Without tracking, Qt sends MouseMove only while a button is held, and the help line would
    // then depend on Enter alone.
    w->setMouseTracking(true);
    w->installEventFilter(this);
  }
}

void FmScSel::formLoad() {
  const ModelCapabilities& caps = linkState().capabilities;
  // The upper limit keeps every index below count_ inside ChScreen and the selection; the lower
  // one keeps the actual screen even when the model reports 0 screens.
  count_ = std::clamp<int16_t>(caps.screenCount, 1, kScreenRegisters);
  // Unlike count_, this may be 0, and the memory list below then stays empty.
  memoryCount_ = std::clamp<int16_t>(caps.setupCount, 0, kScreenRegisters);
  LangLocalizeForm(this, kCaption, kCaption);
  setWindowTitle(LangText(kCaption));
  SetHelpContextId(this, kCaption);
  const std::pair<QWidget*, TextId> controls[] = {{FrScreens, kScreensFrame},
                                                  {ScSelLabel, kSelectLabel},
                                                  {BtOk, kOk},
                                                  {BtCancel, kCancel},
                                                  {BtHelp, kHelp},
                                                  {BtAll, kAll},
                                                  {BtClear, kClear}};
  for (const auto& [control, id] : controls) {
    LangLocalizeControl(control, id);
    SetWhatsThisHelpId(control, id);
  }
  FrScreens->setTitle(LangText(kScreensFrame));
  for (int16_t i = 0; i < count_; ++i) {
    QCheckBox* box = ChScreen[static_cast<std::size_t>(i)];
    box->setText(LangText(LangScreenMemoryTextId(i)));
    GeneralSetCheck(*box, screenSelection()[static_cast<std::size_t>(i)].chosen);
  }
  // Up to 6 screens stand in one column after the first, more in two. nearbyint takes halves to
  // the even number by default: 6 screens give 5 rows, 10 give 4.5 and so 4, 11 give 5, 12 give
  // 5.5 and so 6. All and Clear therefore show for 6 screens and from 11 up, but not for 7 to 10.
  const int16_t rows = count_ <= kSmallCount ? static_cast<int16_t>(count_ - 1)
                                             : static_cast<int16_t>(std::nearbyint((count_ - 1) / 2.0));
  const bool allButtons = rows >= kRowsForAllButtons;
  BtAll->setVisible(allButtons);
  BtClear->setVisible(allButtons);

  // The hook takes the last memory's number, not a count; the test keeps -1 from being passed when
  // there are no memories.
  memories_ = memoryCount_ > 0 ? screenSelectHooks().listMemories(static_cast<int16_t>(memoryCount_ - 1))
                               : std::vector<SetupMemoryItem>{};
  items_ = ScrSelM4xItems(memories_);
  FillMemoryCombo(*CbScSel, items_, 0);
  DialogOnLoad(this, false);
}

// The focus is set only after the base has handled the show event, so that Start ends up with it.
void FmScSel::showEvent(QShowEvent* event) {
  ZkDialog::showEvent(event);
  BtOk->setEnabled(true);
  BtClear->setEnabled(true);
  BtOk->setFocus();
}

void FmScSel::markAll(bool on) {
  for (int16_t i = 0; i < count_; ++i) GeneralSetCheck(*ChScreen[static_cast<std::size_t>(i)], on);
  BtOk->setEnabled(true);
  BtClear->setEnabled(true);
}

// Without a matching item the dialog stays open and the selection is unchanged. Otherwise the
// requests are written in place through the reference, before the dialog closes as accepted.
void FmScSel::okClicked() {
  const MemoryItem* item = MemoryComboChoice(*CbScSel, items_);
  if (!item) return;
  ScreenRequests& requests = screenSelection();
  if (item->memory == kAllMemories) {
    ScrSelChooseAll(requests, memories_, memoryCount_);
  } else {
    // The chosen memory is not used as the register directly: ScrSelM4xRequest turns it into the
    // request, depending on the model.
    ScrSelChooseOne(requests, ScrSelM4xRequest(items_, item->memory, linkState().model), memoryCount_);
  }
  DialogClose(this, kDialogAccepted);
}

bool FmScSel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
    if (watched == BtOk)
      StatShowHelpById(kOkHelp);
    else if (watched == FrScreens)
      StatShowHelpById(kScreensHelp);
    else if (watched == BtAll)
      StatShowHelpById(kAllHelp);
    else if (watched == BtClear)
      StatShowHelpById(kClearHelp);
    else
      ShowCommonButtonHelp(watched, nullptr, BtCancel, BtHelp);
  }
  return ZkDialog::eventFilter(watched, event);
}

}  // namespace zk
