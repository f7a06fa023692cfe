/*
 * Switches the active window between its colour and its black and white palette. formLoad notes
 * the window and its palette, checks the matching button and disables what the window's mode does
 * not allow. After that a button going on leads through optionChosen to the window at once, and
 * cancelClicked sets saved_ again if the palette differs. kPaletteColour and kPaletteBlackWhite
 * serve both as palette values and as indexes into OpPalette, so they have to be 0 and 1.
 */
#include "windows/colours/fm_palette.h"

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
#include "windows/colours/colours_text_ids.h"
#include "windows/forms/option_dialog.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/table/window_table.h"

namespace zk {

FmPalette::FmPalette(QWidget* parent)
    : OptionDialog(parent),
      FrPalette(new QGroupBox(QStringLiteral("Palette"), this)),
      OpPalette{new QRadioButton(QStringLiteral("&Color"), FrPalette),
                new QRadioButton(QStringLiteral("&Black and White"), FrPalette)},
      BtClose(OptionButton(this, "BtClose", "C&lose")),
      BtCancel(OptionButton(this, "BtCancel", "Cancel")),
      BtHelp(OptionButton(this, "BtHelp", "&Help")) {
  setObjectName("FmPalette");
  OptionDialogFrame(this);
  FrPalette->setObjectName("FrPalette");
  OpPalette[0]->setObjectName("OpPalette0");
  OpPalette[1]->setObjectName("OpPalette1");
  // Done before toggled is connected further down, so this first state reaches no window.
  OpPalette[0]->setChecked(true);
  BtClose->setDefault(true);

  auto* options = new QVBoxLayout(FrPalette);
  for (QRadioButton* option : OpPalette) options->addWidget(option);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {BtClose, BtCancel, BtHelp}) buttons->addWidget(b);
  buttons->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(FrPalette);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  for (int16_t choice : {kPaletteColour, kPaletteBlackWhite}) {
    // Only a choice that changes the palette reaches the window.
    connect(OpPalette[static_cast<std::size_t>(choice)], &QRadioButton::toggled, this,
            [this, choice](bool on) {
              // A change toggles both buttons, one off and one on; letting only the one going on
              // through gives a single call for each choice.
              if (on) optionChosen(choice);
            });
  }
  connect(BtClose, &QPushButton::clicked, this, [this] { DialogClose(this, kDialogAccepted); });
  connect(BtCancel, &QPushButton::clicked, this, [this] { cancelClicked(); });
  connect(BtHelp, &QPushButton::clicked, this,
          [this] { msgBoxHooks().helpShowContext(this, colours_text::kPaletteHelpContext); });
  for (QWidget* w :
       std::initializer_list<QWidget*>{FrPalette, OpPalette[0], OpPalette[1], BtClose, BtCancel, BtHelp}) {
    w->setMouseTracking(true);
    w->installEventFilter(this);
  }
}

void FmPalette::formLoad() {
  using namespace colours_text;
  LangLocalizeForm(this, kPaletteForm, kPaletteForm);
  const std::pair<QWidget*, TextId> controls[] = {
      {FrPalette, kPaletteFrame},
      {OpPalette[0], kPaletteColourOption},
      {OpPalette[1], kPaletteBlackWhiteOption},
      {BtClose, kPaletteClose},
      {BtCancel, kPaletteCancel},
      {BtHelp, kPaletteHelp},
  };
  for (const auto& [control, id] : controls) {
    LangLocalizeControl(control, id);
    SetWhatsThisHelpId(control, id);
  }
  SetHelpContextId(this, kPaletteForm);

  window_ = WindowActiveGet();
  // Anything other than black and white counts as colour, so saved_ can be used as an index into
  // OpPalette.
  saved_ = WindowPaletteChoice(window_) == kPaletteBlackWhite ? kPaletteBlackWhite : kPaletteColour;
  {
    // Showing the window's palette is no choice of the user's.
    const QSignalBlocker colour(OpPalette[0]);
    // Both buttons need a blocker, since checking one unchecks the other and each would emit
    // toggled. The blockers end with this block, before the user can choose.
    const QSignalBlocker blackWhite(OpPalette[1]);
    GeneralSetCheck(*OpPalette[static_cast<std::size_t>(saved_)], true);
  }
  const int16_t mode = WindowPaletteMode(window_);
  // kPaletteModeBoth enables both options. kPaletteModeHeld enables just the present one: with
  // saved_ at black and white, colour is disabled. In other modes the buttons stay as they were
  // built, both enabled.
  if (mode == kPaletteModeBoth || mode == kPaletteModeHeld) {
    for (int16_t choice : {kPaletteColour, kPaletteBlackWhite})
      OpPalette[static_cast<std::size_t>(choice)]->setEnabled(mode == kPaletteModeBoth || choice == saved_);
  }
  DialogOnLoad(this, false);
}

void FmPalette::optionChosen(int16_t choice) { WindowPaletteSet(choice, window_, true); }

// Compares with the window's present palette, so going to black and white and back again writes
// nothing. The palette is set directly and the radio buttons are left as they are, because the
// dialog closes next.
void FmPalette::cancelClicked() {
  if (WindowPaletteChoice(window_) != saved_) WindowPaletteSet(saved_, window_, true);
  DialogClose(this, kDialogCancelled);
}

// Unlike the frame alone, each option has its own help text, which is why the constructor installs
// the filter on the radio buttons too.
bool FmPalette::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
    using namespace colours_text;
    if (watched == FrPalette)
      StatShowHelpById(kPaletteFrameHelp);
    else if (watched == OpPalette[0])
      StatShowHelpById(kPaletteColourHelp);
    else if (watched == OpPalette[1])
      StatShowHelpById(kPaletteBlackWhiteHelp);
    else
      ShowCommonButtonHelp(watched, BtClose, BtCancel, BtHelp);
  }
  return ZkDialog::eventFilter(watched, event);
}

// By the time the modal call returns the window already has its palette, so no result is fetched
// from the form.
void PaletteDialogShow() {
  FmPalette form;
  DialogShowModal(&form);
}

}  // namespace zk
