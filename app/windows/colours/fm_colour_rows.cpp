/*
 * Runs a dialog of colour rows against the active window. The constructor makes the widgets for
 * each row, formLoad reads the window's colours and lays the rows out, and pick, closeClicked and
 * cancelClicked carry out what the user does. The vectors rows_, shown_, PbColor, BtColor and
 * SavedColors share one index, the row, so a row left out is hidden and skipped, not removed.
 * layoutRows settles shown_ and SavedColors, which the later steps read, so it has to run first.
 * Derived dialogs step in through offersRow, colourChanged, coloursRestored and closing.
 */
#include "windows/colours/fm_colour_rows.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>

#include "services/ui/dialogs/dialog_stack.h"
#include "services/ui/localize/localize_form.h"
#include "services/ui/localize/twips.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/status/ready_state.h"
#include "services/ui/whatsthis/help_ids.h"
#include "windows/colours/colour_options.h"
#include "windows/forms/option_dialog.h"
#include "windows/kinds/document_kind.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/table/window_table.h"
#include "zkdraw_qt.h"

namespace zk {
namespace {

// Sizes in twips, like the positions in the design; twipsRect turns both into pixels.
constexpr int32_t kSwatchWidth = 450;
constexpr int32_t kColourButtonWidth = 1275;
constexpr int32_t kRowHeight = 375;
constexpr int32_t kSideButtonWidth = 1200;

QRect twipsRect(int32_t left, int32_t top, int32_t width, int32_t height) {
  return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}

}  // namespace

// A swatch and a button are made for each row, whether it will show or not, because the window is
// first asked in formLoad. shown_ takes its size from rows_, so rows_ has to stay declared before
// it; the parameter has been moved from by then.
FmColourRows::FmColourRows(const ColourRowsDesign& design, std::vector<ColourRow> rows, QWidget* parent)
    : OptionDialog(parent),
      FrColors(new QGroupBox(QStringLiteral("Cols"), this)),
      BtClose(OptionButton(this, "BtClose", "C&lose")),
      BtCancel(OptionButton(this, "BtCancel", "Cancel")),
      BtHelp(OptionButton(this, "BtHelp", "&Help")),
      design_(design),
      rows_(std::move(rows)),
      shown_(rows_.size(), true) {
  setObjectName(QString::fromLatin1(design_.objectName));
  OptionDialogFrame(this);
  FrColors->setObjectName("FrColors");
  BtClose->setDefault(true);
  setMouseTracking(true);

  // A row that is not shown keeps kNoColour here; layoutRows fills in the others.
  SavedColors.assign(rows_.size(), kNoColour);
  for (std::size_t row = 0; row < rows_.size(); ++row) {
    auto* swatch = new QWidget(FrColors);
    swatch->setObjectName(QStringLiteral("PbColor%1").arg(row));
    swatch->setAutoFillBackground(true);
    // Tab reaches the swatch only to hand the focus on (ColorFocusButton).
    swatch->setFocusPolicy(Qt::TabFocus);
    QPushButton* button = OptionButton(FrColors, QStringLiteral("BtColor%1").arg(row).toLatin1().constData(),
                                       rows_[row].designCaption);
    if (design_.greyButtons) {
      QPalette grey = button->palette();
      grey.setColor(QPalette::Button, ZkQtDc::toQColor(0x00C0C0C0));
      button->setPalette(grey);
    }
    PbColor.push_back(swatch);
    BtColor.push_back(button);
    const int i = static_cast<int>(row);
    connect(button, &QPushButton::clicked, this, [this, i] { pick(i); });
    // Tracking brings mouse moves without a pressed button. The filter is also the one place where
    // a click on a swatch is noticed, as a plain QWidget has no clicked signal.
    for (QWidget* w : {swatch, static_cast<QWidget*>(button)}) {
      w->setMouseTracking(true);
      w->installEventFilter(this);
    }
  }
  // Tab runs down the rows, swatch before button, then the side buttons.
  QWidget* previous = nullptr;
  for (std::size_t row = 0; row < rows_.size(); ++row) {
    for (QWidget* w : {PbColor[row], static_cast<QWidget*>(BtColor[row])}) {
      if (previous != nullptr) setTabOrder(previous, w);
      previous = w;
    }
  }
  // previous still holds the last row's button, so the side buttons follow it in the tab order.
  for (QWidget* w : {BtClose, BtCancel, BtHelp}) {
    if (previous != nullptr) setTabOrder(previous, w);
    previous = w;
    w->setMouseTracking(true);
    w->installEventFilter(this);
  }
  connect(BtClose, &QPushButton::clicked, this, [this] { closeClicked(); });
  connect(BtCancel, &QPushButton::clicked, this, [this] { cancelClicked(); });
  connect(BtHelp, &QPushButton::clicked, this,
          [this] { msgBoxHooks().helpShowContext(this, design_.helpTopic); });
}

// Takes any int: a negative row or one past the end gives false instead of reading outside shown_.
bool FmColourRows::rowShown(int row) const {
  return row >= 0 && row < static_cast<int>(shown_.size()) && shown_[static_cast<std::size_t>(row)];
}

bool FmColourRows::offersRow(int16_t, int, int32_t colour) { return colour != kNoColour; }

// cancelClicked sets the colours without drawing, so this is the one redraw that follows; nothing
// is drawn when no colour was set back.
void FmColourRows::coloursRestored(int16_t n, bool setBack) {
  if (setBack) WindowRedraw(n, false);
}

// Decides which rows show and places them. With design tops 240, 720 and 1200 and the middle row
// not offered, the third row lands at 720; lastTop is then 720 and lastDesignTop 1200, so form and
// frame lose 480 twips of height and Help moves up as much.
void FmColourRows::layoutRows(int16_t n) {
  const ColourRowsDesign& d = design_;
  resize(TwipsToPixels(d.size.width()), TwipsToPixels(d.size.height()));
  FrColors->setGeometry(
      twipsRect(d.frameRect.x(), d.frameRect.y(), d.frameRect.width(), d.frameRect.height()));
  BtClose->setGeometry(twipsRect(d.sideButtonLeft, d.closeTop, kSideButtonWidth, kRowHeight));
  BtCancel->setGeometry(twipsRect(d.sideButtonLeft, d.cancelTop, kSideButtonWidth, kRowHeight));
  BtHelp->setGeometry(twipsRect(d.helpPos.x(), d.helpPos.y(), kSideButtonWidth, kRowHeight));

  // Shown rows close up: the k-th shown row takes the design top of row k.
  std::size_t place = 0;
  int32_t lastTop = 0;
  int32_t lastDesignTop = 0;
  for (std::size_t row = 0; row < rows_.size(); ++row) {
    const int32_t colour = WindowColorGet(n, rows_[row].number);
    shown_[row] = offersRow(n, static_cast<int>(row), colour);
    PbColor[row]->setVisible(shown_[row]);
    BtColor[row]->setVisible(shown_[row]);
    PbColor[row]->setEnabled(shown_[row]);
    BtColor[row]->setEnabled(shown_[row]);
    if (!shown_[row]) continue;
    // Saved for shown rows alone, the same ones that cancelClicked sets back.
    SavedColors[row] = colour;
    paintSwatch(static_cast<int>(row), colour);
    const int32_t top = rows_[place++].top;
    PbColor[row]->setGeometry(twipsRect(d.swatchLeft, top, kSwatchWidth, kRowHeight));
    BtColor[row]->setGeometry(twipsRect(d.buttonLeft, top, kColourButtonWidth, kRowHeight));
    lastTop = top;
    lastDesignTop = rows_[row].top;
  }
  // Converted once, so form, frame and Help button change by the same number of pixels. The result
  // is 0 when all rows show, and also when none does.
  const int shrink = TwipsToPixels(lastDesignTop - lastTop);
  if (shrink == 0) return;
  resize(width(), height() - shrink);
  FrColors->resize(FrColors->width(), FrColors->height() - shrink);
  BtHelp->move(BtHelp->x(), BtHelp->y() - shrink);
}

// The rows are laid out before the texts are set, since the loop over the rows reads shown_. The
// size is fixed near the end, when layoutRows has already shrunk the form.
void FmColourRows::formLoad() {
  const int16_t n = WindowActiveGet();
  layoutRows(n);
  const ColourRowsDesign& d = design_;
  LangLocalizeForm(this, d.form, d.form);
  SetHelpContextId(this, d.form);
  const std::pair<QWidget*, TextId> controls[] = {
      {BtHelp, d.help}, {BtCancel, d.cancel}, {BtClose, d.close}, {FrColors, d.frame}};
  for (const auto& [control, id] : controls) {
    LangLocalizeControl(control, id);
    SetWhatsThisHelpId(control, id);
  }
  for (std::size_t row = 0; row < rows_.size(); ++row) {
    if (!shown_[row]) continue;
    LangLocalizeControl(BtColor[row], rows_[row].buttonText);
    LangLocalizeControl(PbColor[row], rows_[row].swatchText);
    SetWhatsThisHelpId(BtColor[row], rows_[row].buttonText);
    SetWhatsThisHelpId(PbColor[row], rows_[row].swatchText);
  }
  setFixedSize(size());
  DialogOnLoad(this, false);
}

bool FmColourRows::formQueryUnload() {
  closing(WindowActiveGet());
  return true;
}

// Shows because the constructor switched on autoFillBackground, which fills the swatch with its
// palette's Window colour.
void FmColourRows::paintSwatch(int row, int32_t colour) {
  QWidget* swatch = PbColor[static_cast<std::size_t>(row)];
  QPalette p = swatch->palette();
  p.setColor(QPalette::Window, ZkQtDc::toQColor(static_cast<uint32_t>(colour)));
  swatch->setPalette(p);
}

// The picker starts at the window's present colour, not at SavedColors, so a second pick goes on
// from the first. colourChanged is called only when WindowColorSet answers 0.
void FmColourRows::pick(int row) {
  if (!rowShown(row)) return;
  const int16_t n = WindowActiveGet();
  const int16_t number = rows_[static_cast<std::size_t>(row)].number;
  const int32_t before = WindowColorGet(n, number);
  const int32_t colour = ColorDialog(before);
  // A click on the swatch leads here too, and the swatch takes no focus from the mouse, so the
  // button is given it.
  BtColor[static_cast<std::size_t>(row)]->setFocus(Qt::OtherFocusReason);
  paintSwatch(row, colour);
  // Pending events, the swatch's repaint among them, are handled before the window gets the
  // colour.
  QCoreApplication::processEvents();
  if (WindowColorSet(colour, n, number, true) == 0) colourChanged(n, row, before, colour);
}

void FmColourRows::closeClicked() {
  closing(WindowActiveGet());
  DialogClose(this, kDialogAccepted);
}

// Hidden rows have to be skipped: their saved value is still kNoColour, which is no colour to set.
// One successful set is enough to make setBack true.
void FmColourRows::cancelClicked() {
  const int16_t n = WindowActiveGet();
  bool setBack = false;
  for (std::size_t row = 0; row < rows_.size(); ++row) {
    if (!shown_[row]) continue;
    if (WindowColorSet(SavedColors[row], n, rows_[row].number, false) == 0) setBack = true;
  }
  coloursRestored(n, setBack);
  DialogClose(this, kDialogCancelled);
}

bool FmColourRows::eventFilter(QObject* watched, QEvent* event) {
  const auto found = [&](const auto& widgets) {
    for (std::size_t row = 0; row < widgets.size(); ++row) {
      if (watched == widgets[row]) return static_cast<int>(row);
    }
    return -1;
  };
  const int button = found(BtColor);
  const int swatch = found(PbColor);
  switch (event->type()) {
    case QEvent::FocusIn:
      // A swatch leaves FocusIndex alone, so it still names the button focused before. Tab from
      // button 1 to swatch 2 goes on to button 2; Shift+Tab from button 2 to swatch 2 finds
      // FocusIndex 2 and goes back to button 1, if that is visible.
      if (button >= 0) FocusIndex = static_cast<int16_t>(button);
      // Without this, Tab from Help round to swatch 0 in a dialog of one row would still find
      // FocusIndex 0 and look like going backwards.
      if (watched == BtClose || watched == BtCancel || watched == BtHelp) FocusIndex = -1;
      if (swatch >= 0) {
        const std::vector<QWidget*> buttons(BtColor.begin(), BtColor.end());
        ColorFocusButton(buttons, swatch, FocusIndex);
      }
      break;
    case QEvent::MouseButtonRelease:
      if (swatch >= 0) pick(swatch);
      break;
    case QEvent::Enter:
    case QEvent::MouseMove:
      if (button >= 0 || swatch >= 0) {
        StatHelpColor();
      } else {
        ShowCommonButtonHelp(watched, BtClose, BtCancel, BtHelp);
      }
      break;
    default:
      break;
  }
  return ZkDialog::eventFilter(watched, event);
}

}  // namespace zk
