/*
 * Steps the window that was active at loading through its records. Buttons, slider and typed
 * number all lead to go, which moves the window and then calls refresh to read the controls back
 * from it. refreshing_ is set while refresh writes the controls, and errorPending_ while the range
 * message is open, so that signals and focus changes in those spans start no further move or
 * check. Cancel returns to the record kept in start_.
 */
#include "transfer/replay/fm_rp_view.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "services/core/texts/lang.h"
#include "services/ui/dialogs/dialog_stack.h"
#include "services/ui/localize/localize_form.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/status/ready_state.h"
#include "services/ui/whatsthis/help_ids.h"
#include "transfer/replay/replay_request.h"
#include "windows/forms/form_helpers.h"
#include "windows/forms/option_dialog.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

constexpr TextId kCaption = 18000;
constexpr TextId kCancel = 18002;
constexpr TextId kClose = 18003;
constexpr TextId kHelp = 18005;
constexpr TextId kHelpTopic = 18007;
constexpr TextId kFirst = 18010;
constexpr TextId kLast = 18011;
constexpr TextId kNext = 18012;
constexpr TextId kPrevious = 18013;
constexpr TextId kSliderId = 18014;
constexpr TextId kShotId = 18015;
constexpr TextId kMinId = 18016;
constexpr TextId kMaxId = 18017;
constexpr TextId kCancelHelp = 18020;
constexpr TextId kCloseHelp = 18021;
constexpr TextId kHelpHelp = 18022;
constexpr TextId kFirstHelp = 18023;
constexpr TextId kLastHelp = 18024;
constexpr TextId kNextHelp = 18025;
constexpr TextId kPreviousHelp = 18026;
constexpr TextId kSliderHelp = 18027;
constexpr TextId kShotHelp = 18028;
constexpr TextId kOutsideRecords = 13310;
// Limits the box to four characters, sign included, so a typed number lies between -999 and 9999
// and fits the int16_t that go takes.
constexpr int kShotLength = 4;

// The whole number a text stands for; an empty text is 0.
bool wholeNumber(const QString& text, int& value) {
  const QString t = text.trimmed();
  if (t.isEmpty()) {
    value = 0;
    return true;
  }
  bool ok = false;
  // Text such as "2.5" or "abc" makes toInt report failure, and checkShot then shows the range
  // message.
  value = t.toInt(&ok);
  return ok;
}

}  // namespace

// Builds the controls and connects them; the window is not read until formLoad. Handlers test
// errorPending_ because events are still processed while the message is up.
FmRpView::FmRpView(QWidget* parent)
    : OptionDialog(parent, FormMouse::kLeavesHelp),
      SlShot(new QSlider(Qt::Horizontal, this)),
      LbMin(new QLabel(this)),
      LbMax(new QLabel(this)),
      TbShot(new QLineEdit(this)),
      BtFirst(OptionButton(this, "BtFirst", "&First")),
      BtPrev(OptionButton(this, "BtPrev", "&Previous")),
      BtNext(OptionButton(this, "BtNext", "&Next")),
      BtLast(OptionButton(this, "BtLast", "&Last")),
      BtClose(OptionButton(this, "BtClose", "&Close")),
      BtCancel(OptionButton(this, "BtCancel", "Cancel")),
      BtHelp(OptionButton(this, "BtHelp", "&Help")) {
  setObjectName("FmRpView");
  OptionDialogFrame(this);
  SlShot->setObjectName("SlShot");
  SlShot->setTickPosition(QSlider::TicksBelow);
  LbMin->setObjectName("LbMin");
  LbMax->setObjectName("LbMax");
  TbShot->setObjectName("TbShot");
  TbShot->setMaxLength(kShotLength);
  TbShot->installEventFilter(this);
  // The step buttons pass codes rather than record numbers; go hands either kind to WindowGoRecord
  // unchanged.
  const std::pair<QPushButton*, int16_t> steps[] = {
      {BtFirst, kCodeFirst}, {BtPrev, kCodePrevious}, {BtNext, kCodeNext}, {BtLast, kCodeLast}};
  for (const auto& [button, code] : steps) {
    connect(button, &QPushButton::clicked, this, [this, step = code] {
      if (!errorPending_) go(step);
    });
  }
  // setValue in refresh emits this signal too. Without the refreshing_ test, each refresh that
  // changes the slider would call go again from inside itself.
  connect(SlShot, &QSlider::valueChanged, this, [this](int value) {
    if (!refreshing_ && !errorPending_) go(static_cast<int16_t>(value));
  });
  connect(SlShot, &QSlider::sliderReleased, this, [this] {
    if (!errorPending_) go(static_cast<int16_t>(SlShot->value()));
  });
  connect(TbShot, &QLineEdit::returnPressed, this, [this] { checkShot(); });
  connect(BtClose, &QPushButton::clicked, this, [this] {
    // errorPending_ has to be tested here as well, because checkShot returns true while the
    // message is pending and Close would otherwise go through.
    if (!errorPending_ && checkShot()) DialogClose(this, kDialogAccepted);
  });
  connect(BtCancel, &QPushButton::clicked, this, [this] { cancelClicked(); });
  connect(BtHelp, &QPushButton::clicked, this, [this] {
    if (!errorPending_) msgBoxHooks().helpShowContext(this, kHelpTopic);
  });
  // The dialog filters its own events as well, which lets showHelpLine clear the line when the
  // pointer is over no control.
  for (QWidget* w : std::initializer_list<QWidget*>{this, SlShot, LbMin, LbMax, TbShot, BtFirst, BtPrev,
                                                    BtNext, BtLast, BtClose, BtCancel, BtHelp}) {
    w->setMouseTracking(true);
    w->installEventFilter(this);
  }
}

void FmRpView::formLoad() {
  LangLocalizeForm(this, kCaption, kCaption);
  setWindowTitle(LangText(kCaption));
  SetHelpContextId(this, kCaption);
  const std::pair<QWidget*, TextId> controls[] = {{BtFirst, kFirst}, {BtPrev, kPrevious}, {BtNext, kNext},
                                                  {BtLast, kLast},   {BtClose, kClose},   {BtCancel, kCancel},
                                                  {BtHelp, kHelp}};
  for (const auto& [control, id] : controls) {
    LangLocalizeControl(control, id);
    SetWhatsThisHelpId(control, id);
  }
  SetWhatsThisHelpId(SlShot, kSliderId);
  SetWhatsThisHelpId(TbShot, kShotId);
  SetWhatsThisHelpId(LbMin, kMinId);
  SetWhatsThisHelpId(LbMax, kMaxId);

  window_ = WindowActiveGet();
  // Kept before the controls are set up, so that Cancel can return to the record the window had on
  // opening.
  start_ = WindowRecordCurrent(window_);
  const int first = WindowRecordFirst(window_);
  const int last = WindowRecordLast(window_);
  SlShot->setRange(first, last);
  // A tenth of the record count, rounded up, which is at least 1 for any non-empty range: records
  // -50 to 0 are 51, and (51 + 9) / 10 gives a tick every 6.
  SlShot->setTickInterval((last - first + 1 + 9) / 10);
  LbMin->setText(QString::number(first));
  LbMax->setText(QString::number(last));

  auto* slider = new QGridLayout;
  slider->addWidget(SlShot, 0, 0, 1, 3);
  slider->addWidget(LbMin, 1, 0, Qt::AlignLeft);
  slider->addWidget(TbShot, 1, 1, Qt::AlignCenter);
  slider->addWidget(LbMax, 1, 2, Qt::AlignRight);
  auto* steps = new QHBoxLayout;
  for (QPushButton* b : {BtFirst, BtPrev, BtNext, BtLast}) steps->addWidget(b);
  auto* left = new QVBoxLayout;
  left->addLayout(slider);
  left->addLayout(steps);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {BtClose, BtCancel, BtHelp}) buttons->addWidget(b);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // Needs window_ and the slider range set above; it fills the number box and enables the step
  // buttons for the first time.
  refresh();
  DialogOnLoad(this, false);
}

// Moves the window directly instead of through go, as the controls need no update when the dialog
// closes next.
void FmRpView::cancelClicked() {
  if (errorPending_) return;
  WindowGoRecord(window_, start_);
  DialogClose(this, kDialogCancelled);
}

// Everything shown comes from the window, not from the record asked for, so the controls stay
// right even if the window ends up on another record.
void FmRpView::refresh() {
  refreshing_ = true;
  const int16_t current = WindowRecordCurrent(window_);
  SlShot->setValue(current);
  // The second argument is true for a step back. Next and Last share one answer, Previous and
  // First the other.
  const bool forward = WindowCanStepRecord(window_, false);
  const bool back = WindowCanStepRecord(window_, true);
  BtNext->setEnabled(forward);
  BtLast->setEnabled(forward);
  BtPrev->setEnabled(back);
  BtFirst->setEnabled(back);
  TbShot->setText(QString::number(current));
  refreshing_ = false;
}

// Takes a record number or one of the step codes.
void FmRpView::go(int16_t record) {
  WindowGoRecord(window_, record);
  refresh();
}

// Reads the limits from the window at each call and moves there when the number fits. An empty box
// counts as 0, so it passes only when 0 is within the limits. During a pending message it returns
// true without checking anything.
bool FmRpView::checkShot() {
  if (errorPending_) return true;
  const int first = WindowRecordFirst(window_);
  const int last = WindowRecordLast(window_);
  int value = 0;
  if (wholeNumber(TbShot->text(), value) && value >= first && value <= last) {
    go(static_cast<int16_t>(value));
    return true;
  }
  // Stays set through processEvents, because opening and closing the message moves the focus, and
  // a focus-out handled then would start a second check and a second message.
  errorPending_ = true;
  MsgShowById2(kOutsideRecords, QString::number(first), QString::number(last));
  QApplication::processEvents();
  errorPending_ = false;
  TbShot->setFocus();
  return false;
}

bool FmRpView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == TbShot && event->type() == QEvent::FocusIn) {
    // Delayed until control returns to the event loop: when a click brings the focus, the mouse
    // press is handled after FocusIn and would undo a selection made now. With TbShot as context
    // the call is dropped if the box is gone.
    QTimer::singleShot(0, TbShot, [this] { TbShot->selectAll(); });
  } else if (watched == TbShot && event->type() == QEvent::FocusOut) {
    // Leaving for Cancel checks nothing; Close checks the box itself.
    QWidget* next = QApplication::focusWidget();
    // With no focus widget, or one outside this dialog, the user has gone elsewhere and the number
    // is left unchecked.
    const bool toControl = next != nullptr && isAncestorOf(next);
    // The visibility test keeps a dialog that is closing from raising the message. The result is
    // not needed, since checkShot itself moves the window or brings the focus back.
    if (toControl && next != BtCancel && next != BtClose && isVisible()) checkShot();
  } else if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
    showHelpLine(watched);
  }
  return ZkDialog::eventFilter(watched, event);
}

// The dialog itself and the two limit labels have no entry, so they clear the line.
void FmRpView::showHelpLine(QObject* watched) {
  const std::pair<QObject*, TextId> lines[] = {
      {BtCancel, kCancelHelp}, {BtClose, kCloseHelp}, {BtHelp, kHelpHelp},
      {BtFirst, kFirstHelp},   {BtLast, kLastHelp},   {BtNext, kNextHelp},
      {BtPrev, kPreviousHelp}, {SlShot, kSliderHelp}, {TbShot, kShotHelp}};
  for (const auto& [control, id] : lines) {
    if (watched == control) return StatShowHelpById(id);
  }
  StatClearHelp();
}

}  // namespace zk
