/*
 * Builds and runs two modal dialogs over the instrument's setup memories. In both, the constructor
 * creates the widgets and connections, formLoad() puts in the localized texts and the current
 * choice, and a button ends the dialog through DialogClose() with the result the command functions
 * at the end return. The fetch dialog hands its choice on through the shared setupSelection(),
 * written only in accept(); the recall and save dialog keeps it in memory_, which
 * SetChooseMemory() copies out. Both event filters turn mouse movement over the buttons into
 * status line help.
 */
#include "setup/dialogs/memory_dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "link/comm/link_state.h"
#include "link/commands/setup/setup_items.h"
#include "link/control/control_hooks.h"
#include "link/dialogs/help_lines.h"
#include "link/identity/identity.h"
#include "services/core/texts/lang.h"
#include "services/ui/dialogs/dialog_stack.h"
#include "services/ui/localize/localize_form.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/status/ready_state.h"
#include "services/ui/whatsthis/help_ids.h"
#include "setup/dialogs/memory_grid.h"
#include "windows/forms/option_dialog.h"

namespace zk {
namespace {

// The grid and list dialogs.
constexpr TextId kGridForm = 17300;
constexpr TextId kGridOk = 17301;
constexpr TextId kGridCancel = 17302;
constexpr TextId kGridHelp = 17305;
constexpr TextId kGridHelpTopic = 17307;
constexpr TextId kGridClear = 17310;
constexpr TextId kGridClearHelp = 17311;
constexpr TextId kGridAll = 17312;
constexpr TextId kGridAllHelp = 17313;  // also the list's entry of all memories
constexpr TextId kGridFrame = 17314;
constexpr TextId kGridFrameHelp = 17315;
// Box i takes the id 17316 + i, so the ids from here up to the last memory belong to the boxes;
// memory 3 reads 17319.
constexpr TextId kGridFirstBox = 17316;  // + the memory
constexpr TextId kMemoryWord = 18636;
constexpr TextId kActiveSetup = 15000;
// The recall and save dialog; the save's texts lie 50 further on.
constexpr TextId kSelForm = 15900;
constexpr TextId kSelOk = 15901;
constexpr TextId kSelCancel = 15902;
constexpr TextId kSelHelp = 15905;
constexpr TextId kSelHelpTopic = 15907;
constexpr TextId kSelLabel = 15910;
constexpr TextId kSelList = 15911;
constexpr TextId kSelListHelp = 15912;
constexpr TextId kSaveOffset = 50;
// The list's entry of all memories.
constexpr int kAllMemories = -1;

// One id serves both the caption and the What's This help. FmSuSel::formLoad() sets the two
// separately, because for a save they can differ.
void localize(QWidget* control, TextId id) {
  LangLocalizeControl(control, id);
  SetWhatsThisHelpId(control, id);
}

}  // namespace

// -- FmSuSelDsp ------------------------------------------------------------------------

FmSuSelDsp::FmSuSelDsp(bool listed, QWidget* parent)
    : ZkDialog(parent),
      FrSetups(new QGroupBox(QStringLiteral("Setups"), this)),
      CbSuSel(new QComboBox(FrSetups)),
      ChSetup{},
      BtOk(OptionButton(this, "BtOk", "&OK")),
      BtCancel(OptionButton(this, "BtCancel", "Cancel")),
      BtAll(OptionButton(this, "BtAll", "&All")),
      BtClear(OptionButton(this, "BtClear", "C&lear")),
      BtHelp(OptionButton(this, "BtHelp", "&Help")),
      listed_(listed) {
  setObjectName(listed ? "FmSuSelDspR3x" : "FmSuSelDsp");
  OptionDialogFrame(this);
  FrSetups->setObjectName("FrSetups");
  CbSuSel->setObjectName("CbSuSel");
  BtOk->setDefault(true);
  // The clamp keeps count_ a valid bound for ChSetup and the selection flags, which the loops
  // below and in the other methods index without a further check.
  count_ = std::clamp<int16_t>(SetupMemoryCount(), 0, kSetupMemories);

  auto* grid = new QGridLayout(FrSetups);
  grid->addWidget(CbSuSel, 0, 0, 1, -1);
  // Boxes are made for all kSetupMemories, not just count_, so that no pointer in ChSetup is null;
  // formLoad() localizes every one of them. Those past count_ stay hidden.
  for (int16_t i = 0; i < kSetupMemories; ++i) {
    QCheckBox*& box = ChSetup[std::size_t(i)];
    box = new QCheckBox(QStringLiteral("Setup %1").arg(i), FrSetups);
    box->setObjectName(QStringLiteral("ChSetup%1").arg(i));
    const GridPlace p = SetGridPlace(i, count_);
    // Row 0 of the layout belongs to the combo box, which spans all columns, so places shift down
    // by one: the active setup lands in layout row 1 and memory 1 in row 2.
    grid->addWidget(box, 1 + p.row, p.column);
    box->setVisible(!listed && i < count_);
    // Each change of a box, by the user, by All or Clear, or by formLoad(), recounts the ticks, so
    // those loops need not update the buttons themselves.
    connect(box, &QCheckBox::toggled, this, [this] { updateButtons(); });
  }
  CbSuSel->setVisible(listed);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {BtOk, BtCancel, BtAll, BtClear, BtHelp}) buttons->addWidget(b);
  buttons->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(FrSetups);
  layout->addLayout(buttons);
  // The dialog follows the layout's size hint, so it fits whichever of the grid and the list is
  // visible and the length of the localized captions.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(BtOk, &QPushButton::clicked, this, [this] { accept(); });
  connect(BtCancel, &QPushButton::clicked, this, [this] { DialogClose(this, kDialogCancelled); });
  connect(BtAll, &QPushButton::clicked, this, [this] {
    for (int16_t i = 0; i < count_; ++i) ChSetup[std::size_t(i)]->setChecked(true);
  });
  connect(BtClear, &QPushButton::clicked, this, [this] {
    for (int16_t i = 0; i < count_; ++i) ChSetup[std::size_t(i)]->setChecked(false);
  });
  connect(BtHelp, &QPushButton::clicked, this,
          [this] { msgBoxHooks().helpShowContext(this, kGridHelpTopic); });
  SetHelpLineId(FrSetups, kGridFrameHelp);
  SetHelpLineId(BtAll, kGridAllHelp);
  SetHelpLineId(BtClear, kGridClearHelp);
  for (QWidget* w : std::initializer_list<QWidget*>{FrSetups, BtOk, BtCancel, BtAll, BtClear, BtHelp}) {
    // Without tracking, Qt sends mouse moves only while a button is held down, and eventFilter()
    // would miss plain hovering.
    w->setMouseTracking(true);
    w->installEventFilter(this);
  }
}

void FmSuSelDsp::formLoad() {
  LangLocalizeForm(this, kGridForm, kGridForm);
  SetHelpContextId(this, kGridForm);
  const std::pair<QWidget*, TextId> controls[] = {{FrSetups, kGridFrame},  {BtOk, kGridOk},
                                                  {BtCancel, kGridCancel}, {BtAll, kGridAll},
                                                  {BtClear, kGridClear},   {BtHelp, kGridHelp}};
  for (const auto& [control, id] : controls) localize(control, id);
  for (int16_t i = 0; i < kSetupMemories; ++i)
    localize(ChSetup[std::size_t(i)], static_cast<TextId>(kGridFirstBox + i));
  // The boxes start from the shared selection, so an earlier choice is shown again. It is a
  // reference, but nothing is written through it here; cancelling leaves the selection as it was.
  const SetupFlags& flags = setupSelection();
  for (int16_t i = 0; i < count_; ++i) ChSetup[std::size_t(i)]->setChecked(flags[std::size_t(i)]);
  if (listed_) {
    // The memories that hold a setup, read now.
    memories_ = SetListMemories(static_cast<int16_t>(std::min<int>(count_ + 1, kSetupMemories - 1)));
    CbSuSel->addItem(u'<' + LangText(kGridAllHelp) + u'>', kAllMemories);
    // The position in memories_ is the memory's number, with 0 for the active setup. accept()
    // relies on the same rule.
    for (std::size_t i = 0; i < memories_.size(); ++i) {
      // Empty memories are recognised by name, ignoring case, and get no entry. The list index
      // therefore drifts from the memory number: with memories 1 and 2 empty, memory 3 stands at
      // index 2, after the entry of all memories and the active setup.
      if (memories_[i].name.compare(QString::fromLatin1(kEmptyMemoryName), Qt::CaseInsensitive) == 0)
        continue;
      const QString text = i == 0 ? LangText(kActiveSetup) + u' ' + memories_[i].display
                                  : LangText(kMemoryWord) + u' ' + QString::number(i) + QStringLiteral("  ") +
                                        SetMemoryListName(memories_[i].display);
      // The memory number travels as item data, since the index cannot give it back once empty
      // memories are skipped.
      CbSuSel->addItem(text, static_cast<int>(i));
    }
    CbSuSel->setCurrentIndex(0);
  }
  // Needed even after the ticks above: setChecked() emits toggled only on a change, so with
  // nothing selected no signal would have set the buttons.
  updateButtons();
  DialogOnLoad(this, false);
}

void FmSuSelDsp::formUnload() { DialogOnUnload(); }

void FmSuSelDsp::showEvent(QShowEvent* event) {
  ZkDialog::showEvent(event);
  // The enabled state must be current before the focus is given, because a disabled button cannot
  // take it. With no box ticked in the grid, OK is disabled and Cancel gets the focus.
  updateButtons();
  (BtOk->isEnabled() ? BtOk : BtCancel)->setFocus();
}

void FmSuSelDsp::updateButtons() {
  // The list has at least its entry of all memories, so OK can stay enabled there; counting ticks
  // matters only for the grid.
  if (listed_) {
    BtOk->setEnabled(true);
    return;
  }
  int16_t ticked = 0;
  for (int16_t i = 0; i < count_; ++i)
    ticked = static_cast<int16_t>(ticked + ChSetup[std::size_t(i)]->isChecked());
  const GridButtons b = SetGridButtons(ticked, count_);
  BtOk->setEnabled(b.ok);
  BtClear->setEnabled(b.clear);
  BtAll->setEnabled(b.all);
}

void FmSuSelDsp::accept() {
  // Only what this choice holds is fetched: a memory chosen before stays
  // chosen nowhere.
  SetupFlags chosen{};
  if (!listed_) {
    for (int16_t i = 0; i < count_; ++i) chosen[std::size_t(i)] = ChSetup[std::size_t(i)]->isChecked();
  } else if (const int memory = CbSuSel->currentData().toInt(); memory == kAllMemories) {
    // Both bounds are needed: formLoad() may ask for more than count_ memories, and the list read
    // can also be shorter than that.
    for (std::size_t i = 0; i < memories_.size() && i < std::size_t(count_); ++i)
      chosen[i] = memories_[i].name.compare(QString::fromLatin1(kEmptyMemoryName), Qt::CaseInsensitive) != 0;
  } else if (memory >= 0 && memory < kSetupMemories) {
    // The range test before this keeps the item data, a plain int, from indexing outside the
    // flags.
    chosen[std::size_t(memory)] = true;
  }
  // The whole array is replaced, not merged, and before the dialog closes, so the selection is
  // already complete when the caller sees the accepted result.
  setupSelection() = chosen;
  DialogClose(this, kDialogAccepted);
}

bool FmSuSelDsp::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
    // OK has a status text of its own. For the other widgets the line set with SetHelpLineId() is
    // tried as well as the common texts of Cancel and Help.
    if (watched == BtOk) {
      StatHelpBtOk();
    } else {
      ShowHelpLineOnMouse(watched, event);
      ShowCommonButtonHelp(watched, nullptr, BtCancel, BtHelp);
    }
  }
  // The event is passed on, so showing help does not take it from the widget.
  return ZkDialog::eventFilter(watched, event);
}

// -- FmSuSel -------------------------------------------------------------------------

FmSuSel::FmSuSel(int16_t action, int16_t memory, QWidget* parent)
    : ZkDialog(parent),
      LxSetup(new QLabel(QStringLiteral("&Setup memory:"), this)),
      CxSetup(new QComboBox(this)),
      BtOk(OptionButton(this, "BtOk", "&OK")),
      BtCancel(OptionButton(this, "BtCancel", "Cancel")),
      BtHelp(OptionButton(this, "BtHelp", "&Help")),
      action_(action),
      memory_(memory) {
  setObjectName("FmSuSel");
  OptionDialogFrame(this);
  LxSetup->setObjectName("LxSetup");
  CxSetup->setObjectName("CxSetup");
  LxSetup->setBuddy(CxSetup);
  BtOk->setDefault(true);
  auto* list = new QVBoxLayout;
  list->addWidget(LxSetup);
  list->addWidget(CxSetup);
  list->addStretch();
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {BtOk, BtCancel, BtHelp}) buttons->addWidget(b);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(list);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(BtOk, &QPushButton::clicked, this, [this] {
    // The list starts at memory 1, so index 4 means memory 5. formLoad() applies the reverse when
    // it selects the entry.
    memory_ = static_cast<int16_t>(CxSetup->currentIndex() + 1);
    DialogClose(this, kDialogAccepted);
  });
  connect(BtCancel, &QPushButton::clicked, this, [this] { DialogClose(this, kDialogCancelled); });
  // Held as a local and captured by value, because the connected lambda runs long after the
  // constructor has returned.
  const TextId offset = action == kSetupSave ? kSaveOffset : 0;
  connect(BtHelp, &QPushButton::clicked, this,
          [this, offset] { msgBoxHooks().helpShowContext(this, kSelHelpTopic + offset); });
  // The list shows its help when it has the focus rather than under the mouse, so it needs the
  // filter but no mouse tracking.
  CxSetup->installEventFilter(this);
  for (QWidget* w : std::initializer_list<QWidget*>{BtOk, BtCancel, BtHelp}) {
    w->setMouseTracking(true);
    w->installEventFilter(this);
  }
}

void FmSuSel::formLoad() {
  const TextId o = action_ == kSetupSave ? kSaveOffset : 0;
  LangLocalizeForm(this, kSelForm + o, kSelForm + o);
  SetHelpContextId(this, kSelForm + o);
  // The help ids all move by the offset, but among the captions only the form's and OK's do: for a
  // save OK reads 15951, while the label, Cancel and Help keep the recall's texts.
  SetWhatsThisHelpId(this, kSelForm + o);
  LangLocalizeControl(LxSetup, kSelLabel);
  LangLocalizeControl(BtOk, kSelOk + o);
  LangLocalizeControl(BtCancel, kSelCancel);
  LangLocalizeControl(BtHelp, kSelHelp);
  SetWhatsThisHelpId(LxSetup, kSelLabel + o);
  SetWhatsThisHelpId(CxSetup, kSelList + o);
  SetWhatsThisHelpId(BtOk, kSelOk + o);
  SetWhatsThisHelpId(BtCancel, kSelCancel + o);
  SetWhatsThisHelpId(BtHelp, kSelHelp + o);
  const int16_t count = SetupMemoryCount();
  // Starts at 1 because the count includes the active setup, which is not offered here: a count of
  // 10 gives the nine memories 1 to 9.
  for (int16_t m = 1; m < count; ++m) CxSetup->addItem(SetMemoryCaption(m));
  // A memory outside the list falls to the nearest entry: with nine entries, 0 selects index 0 and
  // 12 selects index 8. The inner max keeps the upper bound from being -1 for an empty list, since
  // std::clamp is undefined when its bounds are reversed.
  CxSetup->setCurrentIndex(std::clamp(memory_ - 1, 0, std::max(0, CxSetup->count() - 1)));
  DialogOnLoad(this, false);
}

void FmSuSel::formUnload() { DialogOnUnload(); }

bool FmSuSel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == CxSetup && event->type() == QEvent::FocusIn) StatShowHelpById(kSelListHelp);
  if (watched == CxSetup && event->type() == QEvent::FocusOut) StatClearHelp();
  if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
    if (watched == BtOk) {
      StatHelpBtOk();
    } else {
      ShowCommonButtonHelp(watched, nullptr, BtCancel, BtHelp);
    }
  }
  return ZkDialog::eventFilter(watched, event);
}

// -- Commands ------------------------------------------------------------------------

int16_t SetShowFetchDialog() {
  // The model is looked at once, when the dialog is made; the form then stays a grid or a list
  // until it closes.
  FmSuSelDsp form(!InstrIsP5xFirstGen(linkState().model));
  return DialogShowModal(&form);
}

int16_t SetChooseMemory(int16_t action, int16_t& memory) {
  FmSuSel form(action, memory);
  const int16_t result = DialogShowModal(&form);
  // Read while the form still exists, and only after OK; on any other result the caller's memory
  // keeps its value.
  if (result == kDialogAccepted) memory = form.memory();
  return result;
}

}  // namespace zk
