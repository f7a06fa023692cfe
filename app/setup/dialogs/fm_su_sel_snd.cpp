/*
 * Lets the user tick which open setup windows are sent and pick a memory for each. A SendChoice
 * built from the shared send table holds the state while the dialog is open; the rows are a view
 * on it, where row r shows entry r + `offset_` and the scrollbar moves the offset. Ticks and
 * targets go to the choice first, and the rows are then refilled from it, so they show what it
 * accepted. Start writes the choice back into the table, from which the caller sends.
 */
#include "setup/dialogs/fm_su_sel_snd.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "link/commands/setup/setup_items.h"
#include "link/dialogs/help_lines.h"
#include "services/ui/dialogs/dialog_stack.h"
#include "services/ui/localize/localize_form.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/status/ready_state.h"
#include "services/ui/whatsthis/help_ids.h"
#include "setup/data/send_table.h"
#include "setup/data/setup_selection.h"
#include "setup/data/setup_text_ids.h"
#include "windows/forms/form_helpers.h"
#include "windows/forms/option_dialog.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

constexpr TextId kForm = 17400;
constexpr TextId kStart = 17401;
constexpr TextId kCancel = 17402;
constexpr TextId kHelp = 17405;
constexpr TextId kHelpTopic = 17407;
constexpr TextId kFrame = 17411;
constexpr TextId kFrameHelp = 17412;
constexpr TextId kFirstRow = 17413;  // + the row
constexpr TextId kTo = 17425;
// The ids 17430 to 17437 lie before kScroll, so a ninth row would run into the id of the
// scrollbar.
constexpr TextId kFirstList = 17430;  // + the row
constexpr TextId kScroll = 17438;

}  // namespace

FmSuSelSnd::FmSuSelSnd(QWidget* parent)
    : ZkDialog(parent),
      FrameSetups(new QGroupBox(QStringLiteral("Setups"), this)),
      cbSetup{},
      LbTo{},
      ComTo{},
      Scrollbar(new QScrollBar(Qt::Vertical, FrameSetups)),
      BtOk(OptionButton(this, "BtOk", "&Start")),
      BtCancel(OptionButton(this, "BtCancel", "Cancel")),
      BtHelp(OptionButton(this, "BtHelp", "&Help")) {
  setObjectName("FmSuSelSnd");
  OptionDialogFrame(this);
  FrameSetups->setObjectName("FrameSetups");
  Scrollbar->setObjectName("Scrollbar");
  // One page moves the view by a full set of rows, so no entry is shown twice or skipped between
  // full pages.
  Scrollbar->setPageStep(kRows);
  BtOk->setDefault(true);
  auto* grid = new QGridLayout(FrameSetups);
  for (int r = 0; r < kRows; ++r) {
    cbSetup[std::size_t(r)] = new QCheckBox(FrameSetups);
    cbSetup[std::size_t(r)]->setObjectName(QStringLiteral("cbSetup%1").arg(r));
    LbTo[std::size_t(r)] = new QLabel(QStringLiteral("to"), FrameSetups);
    ComTo[std::size_t(r)] = new QComboBox(FrameSetups);
    ComTo[std::size_t(r)]->setObjectName(QStringLiteral("ComTo%1").arg(r));
    grid->addWidget(cbSetup[std::size_t(r)], r, 0);
    grid->addWidget(LbTo[std::size_t(r)], r, 1);
    grid->addWidget(ComTo[std::size_t(r)], r, 2);
    // Qt emits toggled for setChecked() as well, so fillRows() clears `rowEvents_` while it writes
    // the boxes; otherwise scrolling would count as ticking. The lists need no such flag, because
    // activated comes from the user alone.
    connect(cbSetup[std::size_t(r)], &QCheckBox::toggled, this, [this, r](bool on) {
      if (rowEvents_) rowTicked(r, on);
    });
    // A choice in the list counts once the list is closed again.
    connect(ComTo[std::size_t(r)], &QComboBox::activated, this, [this, r] { rowTargeted(r); });
    ComTo[std::size_t(r)]->installEventFilter(this);
  }
  grid->addWidget(Scrollbar, 0, 3, kRows, 1);
  connect(Scrollbar, &QScrollBar::valueChanged, this, [this](int value) {
    offset_ = value;
    fillRows();
  });
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {BtOk, BtCancel, BtHelp}) buttons->addWidget(b);
  buttons->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(FrameSetups);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(BtOk, &QPushButton::clicked, this, [this] {
    // The choice must be in the table before the dialog closes, because the caller starts the send
    // from the table once it gets kDialogAccepted.
    choice_->apply(setupSendTable());
    DialogClose(this, kDialogAccepted);
  });
  connect(BtCancel, &QPushButton::clicked, this, [this] { DialogClose(this, kDialogCancelled); });
  connect(BtHelp, &QPushButton::clicked, this, [this] { msgBoxHooks().helpShowContext(this, kHelpTopic); });
  SetHelpLineId(FrameSetups, kFrameHelp);
  for (QWidget* w : std::initializer_list<QWidget*>{FrameSetups, BtOk, BtCancel, BtHelp}) {
    w->setMouseTracking(true);
    w->installEventFilter(this);
  }
}

FmSuSelSnd::~FmSuSelSnd() = default;

void FmSuSelSnd::formLoad() {
  LangLocalizeForm(this, kForm, kForm);
  SetHelpContextId(this, kForm);
  SetWhatsThisHelpId(this, kForm);
  const std::pair<QWidget*, TextId> controls[] = {
      {FrameSetups, kFrame}, {BtOk, kStart}, {BtCancel, kCancel}, {BtHelp, kHelp}};
  for (const auto& [control, id] : controls) {
    LangLocalizeControl(control, id);
    SetWhatsThisHelpId(control, id);
  }
  SetWhatsThisHelpId(Scrollbar, kScroll);
  const SetupSendTable& table = setupSendTable();
  const int16_t c = SetupMemoryCount();
  // Has to come before the table's count is cleared further down, as the choice takes its entries
  // from the table.
  choice_ = std::make_unique<SendChoice>(table, c, WindowActiveGet(), SetIsCompatible);
  visible_ = std::min<int>(choice_->count(), kRows);
  offset_ = 0;
  // Scrolls just far enough to show the first ticked entry in the last visible row: with 4 rows
  // visible and entry 5 the first ticked, the offset is 5 - 4 + 1 = 2, and row 3 shows entry 5.
  if (const int first = choice_->firstSent(); first >= visible_) offset_ = first - visible_ + 1;
  for (int r = 0; r < kRows; ++r) {
    LangLocalizeControl(LbTo[std::size_t(r)], kTo);
    SetWhatsThisHelpId(cbSetup[std::size_t(r)], kFirstRow + r);
    SetWhatsThisHelpId(LbTo[std::size_t(r)], kTo);
    SetWhatsThisHelpId(ComTo[std::size_t(r)], kFirstList + r);
    // Each list gets at least the entry for memory 0, even when the model reports no memories, so
    // that index 0 exists.
    for (int16_t m = 0; m < std::max<int16_t>(c, 1); ++m) ComTo[std::size_t(r)]->addItem(SetMemoryCaption(m));
    const bool shown = r < visible_;
    cbSetup[std::size_t(r)]->setVisible(shown);
    // Without memories there is nothing to choose: the rows only tick.
    LbTo[std::size_t(r)]->setVisible(shown && c > 1);
    ComTo[std::size_t(r)]->setVisible(shown && c > 1);
  }
  Scrollbar->setVisible(choice_->count() > kRows);
  Scrollbar->setRange(0, std::max(0, choice_->count() - kRows));
  {
    // The range is set first because setValue() clamps to it. The signal is blocked since
    // `offset_` already has the value and fillRows() runs once below.
    const QSignalBlocker blocker(Scrollbar);
    Scrollbar->setValue(offset_);
  }
  BtOk->setEnabled(choice_->anySent());
  // Until Start applies the choice, the table counts no rows, and SetSendSelected() would send
  // nothing from it. The rows themselves stay, as fillRows() still reads their captions.
  setupSendTable().count = 0;
  fillRows();
  OptionDialogRoomForTitle(this, FrameSetups);
  DialogOnLoad(this, false);
}

void FmSuSelSnd::formUnload() { DialogOnUnload(); }

void FmSuSelSnd::fillRows() {
  rowEvents_ = false;
  const SetupSendTable& table = setupSendTable();
  for (int r = 0; r < visible_; ++r) {
    const int16_t e = static_cast<int16_t>(r + offset_);
    if (e >= choice_->count()) break;
    cbSetup[std::size_t(r)]->setText(table.rows[std::size_t(e)].caption);
    cbSetup[std::size_t(r)]->setChecked(choice_->send(e));
    ComTo[std::size_t(r)]->setCurrentIndex(choice_->target(e));
  }
  rowEvents_ = true;
}

void FmSuSelSnd::showChoice() {
  fillRows();
  BtOk->setEnabled(choice_->anySent());
}

void FmSuSelSnd::rowTicked(int row, bool on) {
  const auto e = static_cast<int16_t>(row + offset_);
  // A refused tick brings the message, and the refill then sets the box to what the choice holds,
  // not to what was clicked.
  if (!choice_->setSend(e, on)) MsgShowById(setup_text::kOtherInstrument);
  showChoice();
}

void FmSuSelSnd::rowTargeted(int row) {
  // The message box takes the focus from the list, and that FocusOut would come back here through
  // eventFilter() while the list still shows the refused target. The flag stops this second pass
  // and a second message.
  if (targeting_) return;
  targeting_ = true;
  const auto e = static_cast<int16_t>(row + offset_);
  if (!choice_->setTarget(e, static_cast<int16_t>(ComTo[std::size_t(row)]->currentIndex())))
    MsgShowById(setup_text::kOtherInstrument);
  showChoice();
  targeting_ = false;
}

bool FmSuSelSnd::eventFilter(QObject* watched, QEvent* event) {
  for (int r = 0; r < kRows; ++r) {
    QComboBox* list = ComTo[std::size_t(r)];
    // A target chosen while the list was dropped down counts when the list
    // loses the focus.
    if (watched == list && event->type() == QEvent::FocusOut && !FmComboDropped(list)) {
      const auto e = static_cast<int16_t>(r + offset_);
      // Skips entries that are not ticked and lists whose target is already in the choice, so
      // merely leaving a list does nothing.
      if (e < choice_->count() && choice_->send(e) && list->currentIndex() != choice_->target(e))
        rowTargeted(r);
    }
  }
  if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
    if (watched == BtOk) {
      StatHelpBtStart();
    } else {
      ShowHelpLineOnMouse(watched, event);
      ShowCommonButtonHelp(watched, nullptr, BtCancel, BtHelp);
    }
  }
  return ZkDialog::eventFilter(watched, event);
}

// The result tells just how the dialog ended; the choice itself reaches the caller through
// setupSendTable().
int16_t SetShowSendDialog() {
  FmSuSelSnd form;
  return DialogShowModal(&form);
}

}  // namespace zk
