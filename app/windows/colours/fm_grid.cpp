/*
 * Shows the grid and tick switches of a window and applies each click to it at once. formLoad
 * takes the active window into window_ and its four switches into saved_; switchClicked writes one
 * switch, and cancelClicked compares the window with saved_ and undoes what differs. Clicks and
 * Cancel work on window_, not on whichever window is active by then, and first check that its slot
 * is still in use.
 */
#include "windows/colours/fm_grid.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "services/core/texts/lang.h"
#include "services/ui/controls/check_state.h"
#include "services/ui/dialogs/dialog_stack.h"
#include "services/ui/localize/localize_form.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/status/ready_state.h"
#include "services/ui/whatsthis/help_ids.h"
#include "windows/colours/colours_text_ids.h"
#include "windows/forms/option_dialog.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

// Names each switch once for the loops that save and restore; the place in saved_ comes from
// indexOf, not from the order here.
constexpr std::array<GridSwitch, 4> kSwitches{GridSwitch::kXGrid, GridSwitch::kYGrid, GridSwitch::kXTicks,
                                              GridSwitch::kYTicks};

QCheckBox* checkBox(QWidget* frame, const QString& name, const char* caption) {
  auto* box = new QCheckBox(QString::fromLatin1(caption), frame);
  box->setObjectName(name);
  return box;
}

// The enum's value is the index into saved_, so the values have to run from 0 to 3 in the order
// that formLoad reads them: grid X, grid Y, ticks X, ticks Y.
std::size_t indexOf(GridSwitch which) { return static_cast<std::size_t>(which); }

}  // namespace

// The boxes are made as children of their frames, so in the class each frame has to stay declared
// before its boxes.
FmGrid::FmGrid(QWidget* parent)
    : OptionDialog(parent),
      FrGrid(new QGroupBox(QStringLiteral("Grid"), this)),
      ChGrid{checkBox(FrGrid, QStringLiteral("ChGrid0"), " &X Axis "),
             checkBox(FrGrid, QStringLiteral("ChGrid1"), " &Y Axis ")},
      FrTicks(new QGroupBox(QStringLiteral("Ticks"), this)),
      ChTick{checkBox(FrTicks, QStringLiteral("ChTick0"), " X &Axis"),
             checkBox(FrTicks, QStringLiteral("ChTick1"), " Y Axi&s")},
      BtClose(OptionButton(this, "BtClose", "&Close")),
      BtCancel(OptionButton(this, "BtCancel", "Cancel")),
      BtHelp(OptionButton(this, "BtHelp", "&Help")) {
  setObjectName("FmGrid");
  OptionDialogFrame(this);
  FrGrid->setObjectName("FrGrid");
  FrTicks->setObjectName("FrTicks");
  BtClose->setDefault(true);

  auto* grid = new QVBoxLayout(FrGrid);
  for (QCheckBox* box : ChGrid) grid->addWidget(box);
  auto* ticks = new QVBoxLayout(FrTicks);
  for (QCheckBox* box : ChTick) ticks->addWidget(box);
  // Without the ticks the grid frame sits in the middle of the buttons.
  auto* frames = new QVBoxLayout;
  frames->addStretch();
  frames->addWidget(FrGrid);
  frames->addWidget(FrTicks);
  frames->addStretch();
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {BtClose, BtCancel, BtHelp}) buttons->addWidget(b);
  buttons->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(frames);
  layout->addLayout(buttons);
  // Holds the form at the size its contents need, so it shrinks by itself when formLoad hides the
  // tick frame.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  const std::pair<QCheckBox*, GridSwitch> switches[] = {{ChGrid[0], GridSwitch::kXGrid},
                                                        {ChGrid[1], GridSwitch::kYGrid},
                                                        {ChTick[0], GridSwitch::kXTicks},
                                                        {ChTick[1], GridSwitch::kYTicks}};
  for (const auto& entry : switches) {
    QCheckBox* box = entry.first;
    const GridSwitch which = entry.second;
    // clicked comes from the user's action and, unlike toggled, is not emitted by setChecked.
    connect(box, &QCheckBox::clicked, this,
            [this, box, which] { switchClicked(which, GeneralGetCheck(*box)); });
  }
  connect(BtClose, &QPushButton::clicked, this, [this] { DialogClose(this, kDialogAccepted); });
  connect(BtCancel, &QPushButton::clicked, this, [this] { cancelClicked(); });
  connect(BtHelp, &QPushButton::clicked, this,
          [this] { msgBoxHooks().helpShowContext(this, colours_text::kGridHelpContext); });
  for (QWidget* w : std::initializer_list<QWidget*>{FrGrid, FrTicks, BtClose, BtCancel, BtHelp}) {
    w->setMouseTracking(true);
    w->installEventFilter(this);
  }
}

void FmGrid::formLoad() {
  using namespace colours_text;
  window_ = WindowActiveGet();
  const KindTraits& traits = KindTraitsOf(WindowKindOf(window_));
  // The ticks are hidden only for a window that has a graph and whose kind has no ticks; without a
  // graph both frames stay.
  FrTicks->setVisible(traits.hasTicks || WindowGraphFace(window_) == nullptr);
  LangLocalizeForm(this, kGridForm, kGridForm);
  const std::pair<QWidget*, TextId> controls[] = {
      {FrGrid, kGridFrame},   {ChGrid[0], kGridX},     {ChGrid[1], kGridY},
      {FrTicks, kTicksFrame}, {ChTick[0], kTicksX},    {ChTick[1], kTicksY},
      {BtClose, kGridClose},  {BtCancel, kGridCancel}, {BtHelp, kGridHelp},
  };
  for (const auto& [control, id] : controls) {
    LangLocalizeControl(control, id);
    SetWhatsThisHelpId(control, id);
  }
  SetHelpContextId(this, kGridForm);
  DialogOnLoad(this, false);
  // Without a graph there are no switches to read: the boxes stay unticked and the title stays the
  // general one.
  if (WindowGraphFace(window_) == nullptr) return;

  // While this is set, switchClicked returns at once, so filling the boxes cannot write to the
  // window.
  loading_ = true;
  setWindowTitle(LangText(traits.dialog.gridCaption));
  // Comes after the title is set, because the room needed depends on the kind's own caption.
  OptionDialogRoomForTitle(this, FrGrid);
  for (const GridSwitch which : kSwitches) saved_[indexOf(which)] = WindowGridGet(which, window_);
  // The grid switches are the first two entries, the ticks the next two: for i = 1, ChGrid[1]
  // takes saved_[1] and ChTick[1] takes saved_[3].
  for (std::size_t i = 0; i < 2; ++i) {
    GeneralSetCheck(*ChGrid[i], saved_[i]);
    GeneralSetCheck(*ChTick[i], saved_[i + 2]);
  }
  loading_ = false;
}

void FmGrid::switchClicked(GridSwitch which, bool on) {
  if (loading_ || !WindowSlotUsed(window_)) return;
  WindowGridSet(which, on, window_, true);
}

// Asks the window what it has now, so a switch clicked twice counts as unchanged. If X grid and Y
// ticks differ, two switches are written without drawing and one redraw follows. The dialog closes
// even when the window is gone.
void FmGrid::cancelClicked() {
  if (WindowSlotUsed(window_)) {
    bool setBack = false;
    for (const GridSwitch which : kSwitches) {
      const bool saved = saved_[indexOf(which)];
      if (WindowGridGet(which, window_) == saved) continue;
      WindowGridSet(which, saved, window_, false);
      setBack = true;
    }
    if (setBack) WindowRedraw(window_, false);
  }
  DialogClose(this, kDialogCancelled);
}

// The check boxes have no filter of their own; help is given for the frames and the three buttons.
// The event goes on to the base filter in any case.
bool FmGrid::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
    using namespace colours_text;
    if (watched == FrGrid)
      StatShowHelpById(kGridFrameHelp);
    else if (watched == FrTicks)
      StatShowHelpById(kTicksFrameHelp);
    else
      ShowCommonButtonHelp(watched, BtClose, BtCancel, BtHelp);
  }
  return ZkDialog::eventFilter(watched, event);
}

// The form lives on the stack while DialogShowModal runs. Nothing has to be read from it
// afterwards, as the clicks have already reached the window.
void GridDialogShow() {
  FmGrid form;
  DialogShowModal(&form);
}

}  // namespace zk
