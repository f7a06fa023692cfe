/*
 * Connects four editable combo boxes and three scaling buttons to the scale functions of one
 * waveform window. formLoad() fixes the window, saves its scales for Cancel and fills the lists;
 * from then on each entry goes through enter() and each scaling button through button(), which
 * apply the change, rebuild the list that depends on it and show all four values again.
 * eventFilter() turns the Enter key and loss of focus into entries. While a refusal message is
 * open, busy_ keeps these paths from running a second time.
 */
#include "waveform/dialogs/fm_wv_scale.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "services/core/texts/lang.h"
#include "services/ui/dialogs/dialog_stack.h"
#include "services/ui/localize/localize_form.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/status/ready_state.h"
#include "waveform/data/scale_limits.h"
#include "waveform/data/scale_setters.h"
#include "waveform/data/waveform_store.h"
#include "windows/forms/option_dialog.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

constexpr TextId kForm = 15300;
constexpr TextId kHelpContext = 15307;
constexpr ScaleField kFields[] = {ScaleField::kYScale, ScaleField::kYAt50, ScaleField::kXScale,
                                  ScaleField::kXAt0};

QComboBox* combo(QWidget* form, const char* name) {
  auto* box = new QComboBox(form);
  box->setObjectName(name);
  box->setEditable(true);
  // Typed text is not added to the list, which holds only the values from WavScaleFieldList().
  box->setInsertPolicy(QComboBox::NoInsert);
  box->setMinimumWidth(115);
  return box;
}

// The enum value serves as the index into allowed_, so the ScaleField values must stay within 0 to
// 3.
int index(ScaleField f) { return static_cast<int>(f); }

}  // namespace

FmWvScale::FmWvScale(QWidget* parent)
    : OptionDialog(parent, FormMouse::kLeavesHelp),
      CbYScale(combo(this, "CbYScale")),
      CbYat50(combo(this, "CbYat50")),
      CbXScale(combo(this, "CbXScale")),
      CbXat0(combo(this, "CbXat0")),
      BtYDefault(OptionButton(this, "BtYDefault", "&Default")),
      BtXDefault(OptionButton(this, "BtXDefault", "D&efault")),
      BtAllPoints(OptionButton(this, "BtAllPoints", "&All Points")),
      BtClose(OptionButton(this, "BtClose", "&Close")),
      BtCancel(OptionButton(this, "BtCancel", "Cancel")),
      BtHelp(OptionButton(this, "BtHelp", "&Help")) {
  setObjectName("FmWvScale");
  OptionDialogFrame(this);
  BtClose->setDefault(true);
  auto* yFrame = new QGroupBox(QStringLiteral("Y Axis Scaling"), this);
  yFrame->setObjectName("FrYAxis");
  auto* y = new QGridLayout(yFrame);
  y->addWidget(new QLabel(QStringLiteral("Y Scale:"), yFrame), 0, 0);
  y->addWidget(CbYScale, 0, 1);
  y->addWidget(BtYDefault, 0, 2);
  y->addWidget(new QLabel(QStringLiteral("Y At 50%:"), yFrame), 1, 0);
  y->addWidget(CbYat50, 1, 1);
  auto* xFrame = new QGroupBox(QStringLiteral("Time Axis Scaling"), this);
  xFrame->setObjectName("FrXAxis");
  auto* x = new QGridLayout(xFrame);
  x->addWidget(new QLabel(QStringLiteral("X Scale:"), xFrame), 0, 0);
  x->addWidget(CbXScale, 0, 1);
  x->addWidget(BtXDefault, 0, 2);
  x->addWidget(new QLabel(QStringLiteral("X At 0%:"), xFrame), 1, 0);
  x->addWidget(CbXat0, 1, 1);
  x->addWidget(BtAllPoints, 1, 2);
  auto* frames = new QVBoxLayout;
  frames->addWidget(yFrame);
  frames->addWidget(xFrame);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(BtClose);
  buttons->addWidget(BtCancel);
  buttons->addStretch();
  buttons->addWidget(BtHelp);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(frames);
  layout->addLayout(buttons);
  // The layout keeps the dialog at its preferred size, so the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Both the box and its line edit are watched, since either may receive the keys. The activated
  // signal comes from a choice by the user, not from setEditText() or addItems(), so refilling a
  // list does not enter a value.
  for (ScaleField f : kFields) {
    QComboBox* b = box(f);
    b->installEventFilter(this);
    b->lineEdit()->installEventFilter(this);
    connect(b, &QComboBox::activated, this, [this, f] { enter(f); });
  }
  connect(BtClose, &QPushButton::clicked, this, [this] { closeClicked(); });
  connect(BtCancel, &QPushButton::clicked, this, [this] { cancelClicked(); });
  connect(BtHelp, &QPushButton::clicked, this, [this] { msgBoxHooks().helpShowContext(this, kHelpContext); });
  // button() takes a plain function pointer, which these lambdas can become only because they
  // capture nothing. The last argument tells whether the X or the Y list is rebuilt.
  connect(BtAllPoints, &QPushButton::clicked, this,
          [this] { button([](int16_t w) { return WavScaleAllPoints(w, true); }, true); });
  connect(BtXDefault, &QPushButton::clicked, this, [this] {
    button([](int16_t w) { return WavScaleXDefault(WavWindowActiveTrace(w), true); }, true);
  });
  connect(BtYDefault, &QPushButton::clicked, this, [this] {
    button([](int16_t w) { return WavScaleYDefault(WavWindowActiveTrace(w), true); }, false);
  });
}

QComboBox* FmWvScale::box(ScaleField field) const {
  switch (field) {
    case ScaleField::kYScale:
      return CbYScale;
    case ScaleField::kYAt50:
      return CbYat50;
    case ScaleField::kXScale:
      return CbXScale;
    default:
      return CbXat0;
  }
}

// The window number is read once, and all later work uses window_. Without an active trace the
// fields stay unfilled, and enter() and button() return early by the same test. The scales are
// saved before any field can change them.
void FmWvScale::formLoad() {
  LangLocalizeForm(this, kForm, kForm);
  DialogOnLoad(this, false);
  busy_ = false;
  window_ = WindowActiveGet();
  if (WavWindowActiveTrace(window_) == 0) return;
  saved_ = WavScaleSave(window_);
  for (ScaleField f : kFields) {
    allowed_[static_cast<size_t>(index(f))] = WavScaleFieldAllowed(window_, f);
    refill(f);
  }
  // Has to follow the refills, which keep whatever text the box had before.
  showValues();
  updateButtons();
}

// clear() and addItems() both change the edit text of the box, so the text is taken first and put
// back last.
void FmWvScale::refill(ScaleField field) {
  QComboBox* b = box(field);
  const QString text = b->currentText();
  b->clear();
  b->addItems(WavScaleFieldList(window_, field).items);
  b->setEditText(text);
}

void FmWvScale::showValues() {
  for (ScaleField f : kFields) box(f)->setEditText(WavScaleFieldText(window_, f));
}

// Each button is enabled only while the view differs from what that button would set.
void FmWvScale::updateButtons() {
  const int16_t t = WavWindowActiveTrace(window_);
  BtAllPoints->setEnabled(!WavWindowShowsAllPoints(window_));
  BtXDefault->setEnabled(!WavScaleXAtDefault(window_));
  BtYDefault->setEnabled(!WavScaleYAtDefault(t));
}

// Applies the text of one field. After a refusal the text stays in its box and the focus returns
// there for correction; any other result ends in showValues(), so the typed form gives way to the
// standard label.
void FmWvScale::enter(ScaleField field) {
  if (busy_ || WavWindowActiveTrace(window_) == 0) return;
  const ScaleEntry entry = WavScaleFieldEnter(window_, field, box(field)->currentText());
  if (entry.result == kScaleRefused) {
    // The message box takes the focus away from the field. Without busy_ the resulting FocusOut
    // could enter the same text again and raise a second message.
    busy_ = true;
    MsgShowById2(entry.messageId, entry.arguments.value(0), entry.arguments.value(1));
    box(field)->setFocus();
    busy_ = false;
    return;
  }
  if (entry.result == kScaleChanged) {
    // The lists for X at 0 % and Y at 50 % are built around the present value in steps of the
    // scale, so a change to either field of an axis makes them out of date. The two scale lists
    // are not rebuilt.
    if (field == ScaleField::kXScale || field == ScaleField::kXAt0) refill(ScaleField::kXAt0);
    if (field == ScaleField::kYScale || field == ScaleField::kYAt50) refill(ScaleField::kYAt50);
  }
  showValues();
  updateButtons();
}

// Runs one scaling action on window_. As in enter(), only a real change rebuilds a list, but
// values and buttons are refreshed in either case.
void FmWvScale::button(int16_t (*action)(int16_t w), bool xSide) {
  if (busy_ || WavWindowActiveTrace(window_) == 0) return;
  if (action(window_) == kScaleChanged) refill(xSide ? ScaleField::kXAt0 : ScaleField::kYAt50);
  showValues();
  updateButtons();
}

// A field that still has the focus may hold text not yet applied, for instance when the dialog is
// closed by a key. It is applied here, and a refusal keeps the dialog open.
void FmWvScale::closeClicked() {
  if (busy_) return;
  for (ScaleField f : kFields) {
    if (box(f)->hasFocus() || box(f)->lineEdit()->hasFocus()) {
      const ScaleEntry entry = WavScaleFieldEnter(window_, f, box(f)->currentText());
      if (entry.result == kScaleRefused) {
        busy_ = true;
        MsgShowById2(entry.messageId, entry.arguments.value(0), entry.arguments.value(1));
        busy_ = false;
        return;
      }
    }
  }
  DialogClose(this, 0);
}

// Text still being typed is dropped; the changes already applied are undone from saved_.
void FmWvScale::cancelClicked() {
  WavScaleRestore(window_, saved_);
  DialogClose(this, 1);
}

bool FmWvScale::eventFilter(QObject* watched, QEvent* event) {
  for (ScaleField f : kFields) {
    QComboBox* b = box(f);
    if (watched != b && watched != b->lineEdit()) continue;
    if (event->type() == QEvent::KeyPress) {
      auto* e = static_cast<QKeyEvent*>(event);
      // The key is consumed here. Passed on, it would press the default button BtClose and close
      // the dialog.
      if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        enter(f);
        return true;
      }
      // Only a single printable character is tested. Arrow keys, Backspace and the like go through
      // to the line edit.
      const QString typed = e->text();
      if (typed.size() == 1 && typed[0].isPrint() &&
          !WavScaleFieldKeyAccepted(b->currentText(), b->lineEdit()->selectedText().size(), typed[0],
                                    allowed_[static_cast<size_t>(index(f))]))
        return true;
    }
    // Leaving a field applies it, except when the focus goes to Cancel, where a bad text would
    // otherwise raise a message first. The isVisible() test leaves out focus lost while the dialog
    // is hidden.
    if (event->type() == QEvent::FocusOut && watched == b->lineEdit() &&
        QApplication::focusWidget() != BtCancel && !busy_ && isVisible())
      enter(f);
  }
  return ZkDialog::eventFilter(watched, event);
}

void WavScaleCmdScaleDialog() {
  FmWvScale form;
  DialogShowModal(&form);
  StatClearMessage();
}

}  // namespace zk
