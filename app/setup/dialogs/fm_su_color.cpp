/*
 * Lets the user change the two colours of the active setup window, with each choice applied to the
 * window at once. formLoad() fixes the window and notes its colours in `start_`; choose() then
 * opens the colour dialog for a row, repaints the swatch and sets the window's colour. Close just
 * ends the dialog, since nothing is left to apply, while Cancel writes the noted colours back. Row
 * 0 is the background and row 1 the text throughout.
 */
#include "setup/dialogs/fm_su_color.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "services/ui/dialogs/dialog_stack.h"
#include "services/ui/localize/localize_form.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/status/ready_state.h"
#include "services/ui/whatsthis/help_ids.h"
#include "setup/views/setup_window.h"
#include "windows/colours/colour_options.h"
#include "windows/forms/option_dialog.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

constexpr TextId kForm = 17200;
constexpr TextId kCancel = 17202;
constexpr TextId kClose = 17203;
constexpr TextId kHelp = 17205;
constexpr TextId kHelpTopic = 17207;
constexpr TextId kFrame = 17220;
constexpr TextId kBackground = 17221;
constexpr TextId kText = 17222;
constexpr TextId kFirstSwatch = 17224;
// The order must match BtColor, PbColor and `start_`, which are all indexed by the same row.
constexpr std::array<int16_t, 2> kIndexes{kSetupBackColour, kSetupTextColour};

}  // namespace

// FrColors has to be built before the buttons and swatches, which take it as their parent; members
// are built in the order the class declares them.
FmSuColor::FmSuColor(QWidget* parent)
    : OptionDialog(parent, FormMouse::kLeavesHelp),
      FrColors(new QGroupBox(QStringLiteral("Color Setting"), this)),
      BtColor{OptionButton(FrColors, "BtColor0", "&Background"), OptionButton(FrColors, "BtColor1", "&Text")},
      PbColor{new QWidget(FrColors), new QWidget(FrColors)},
      BtClose(OptionButton(this, "BtClose", "C&lose")),
      BtCancel(OptionButton(this, "BtCancel", "Cancel")),
      BtHelp(OptionButton(this, "BtHelp", "&Help")) {
  setObjectName("FmSuColor");
  OptionDialogFrame(this);
  FrColors->setObjectName("FrColors");
  BtClose->setDefault(true);
  auto* rows = new QGridLayout(FrColors);
  for (int row = 0; row < 2; ++row) {
    QWidget* swatch = PbColor[std::size_t(row)];
    swatch->setObjectName(QStringLiteral("PbColor%1").arg(row));
    swatch->setFixedSize(40, 20);
    swatch->setAutoFillBackground(true);
    // A swatch never keeps the focus: its button takes it.
    swatch->setFocusPolicy(Qt::NoFocus);
    // A swatch is a plain widget without a clicked signal, so eventFilter() has to catch the mouse
    // on it.
    swatch->installEventFilter(this);
    rows->addWidget(BtColor[std::size_t(row)], row, 0);
    rows->addWidget(swatch, row, 1);
    connect(BtColor[std::size_t(row)], &QPushButton::clicked, this, [this, row] { choose(row); });
  }
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {BtClose, BtCancel, BtHelp}) buttons->addWidget(b);
  buttons->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(FrColors);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(BtClose, &QPushButton::clicked, this, [this] { DialogClose(this, kDialogAccepted); });
  connect(BtCancel, &QPushButton::clicked, this, [this] { cancelClicked(); });
  connect(BtHelp, &QPushButton::clicked, this, [this] { msgBoxHooks().helpShowContext(this, kHelpTopic); });
  for (QWidget* w : std::initializer_list<QWidget*>{BtColor[0], BtColor[1], BtClose, BtCancel, BtHelp}) {
    // Without tracking, Qt sends mouse moves only while a button is held, and the help line would
    // miss plain hovering.
    w->setMouseTracking(true);
    w->installEventFilter(this);
  }
}

void FmSuColor::formLoad() {
  LangLocalizeForm(this, kForm, kForm);
  SetHelpContextId(this, kForm);
  const std::pair<QWidget*, TextId> controls[] = {{FrColors, kFrame},  {BtColor[0], kBackground},
                                                  {BtColor[1], kText}, {BtClose, kClose},
                                                  {BtCancel, kCancel}, {BtHelp, kHelp}};
  for (const auto& [control, id] : controls) {
    LangLocalizeControl(control, id);
    SetWhatsThisHelpId(control, id);
  }
  // The window is taken once, so that choices and Cancel reach the same one even if another
  // becomes active.
  window_ = WindowActiveGet();
  for (int row = 0; row < 2; ++row) {
    SetWhatsThisHelpId(PbColor[std::size_t(row)], kFirstSwatch + row);
    start_[std::size_t(row)] = WindowColorGet(window_, kIndexes[std::size_t(row)]);
    paint(row, start_[std::size_t(row)]);
  }
  DialogOnLoad(this, false);
}

// The colour holds red in its lowest byte, then green, then blue: 0x00FF8000 gives red 0, green
// 128 and blue 255.
void FmSuColor::paint(int row, int32_t colour) {
  QPalette p = PbColor[std::size_t(row)]->palette();
  p.setColor(QPalette::Window, QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
  PbColor[std::size_t(row)]->setPalette(p);
}

void FmSuColor::choose(int row) {
  const int16_t index = kIndexes[std::size_t(row)];
  const int32_t colour = ColorDialog(WindowColorGet(window_, index));
  BtColor[std::size_t(row)]->setFocus();
  paint(row, colour);
  // Lets the swatch show its new colour before the window is given the colour and redrawn, which
  // may take longer.
  QCoreApplication::processEvents();
  WindowColorSet(colour, window_, index, true);
}

void FmSuColor::cancelClicked() {
  bool changed = false;
  // The call stands left of the || on purpose: with `changed` first, a restored background would
  // short-circuit the expression and the text colour would never be put back. A result of 0 counts
  // as a change, and the redraw waits until both colours are set.
  for (int row = 0; row < 2; ++row)
    changed =
        WindowColorSet(start_[std::size_t(row)], window_, kIndexes[std::size_t(row)], false) == 0 || changed;
  if (changed) WindowRedraw(window_, false);
  DialogClose(this, kDialogCancelled);
}

bool FmSuColor::eventFilter(QObject* watched, QEvent* event) {
  for (int row = 0; row < 2; ++row) {
    if (watched == PbColor[std::size_t(row)] && event->type() == QEvent::MouseButtonRelease) choose(row);
  }
  if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
    if (watched == BtColor[0] || watched == BtColor[1] || watched == PbColor[0] || watched == PbColor[1]) {
      StatHelpColor();
    } else {
      ShowCommonButtonHelp(watched, BtClose, BtCancel, BtHelp);
    }
  }
  return ZkDialog::eventFilter(watched, event);
}

void SetColorsCommand() {
  // formLoad() takes whatever window is active, so its kind has to be checked before the form is
  // shown.
  if (WindowKindOf(WindowActiveGet()) != kKindSetup) return;
  FmSuColor form;
  DialogShowModal(&form);
}

}  // namespace zk
