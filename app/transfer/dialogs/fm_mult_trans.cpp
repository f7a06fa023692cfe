/*
 * Runs the dialog that sets up repeated transfers. Loading copies the shared settings table and
 * settles which kind of data is shown; that kind then indexes the copy, the text offsets and the
 * Data choices. Controls write into the copy's entry for the kind, and refresh() shows the entry
 * again, so the copy and not the widgets holds the truth. Focus changes matter as much as clicks:
 * entering the count box selects Single, and leaving a number box checks it. Start and Close write
 * the copy back through store(), while Cancel skips it.
 */
#include "transfer/dialogs/fm_mult_trans.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

#include "link/comm/link_hooks.h"
#include "link/comm/link_state.h"
#include "link/dialogs/dialogs_text_ids.h"
#include "link/dialogs/help_lines.h"
#include "services/core/settings/ini_numbers.h"
#include "services/core/strings/number_text.h"
#include "services/ui/dialogs/dialog_stack.h"
#include "services/ui/localize/localize_form.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/status/ready_state.h"
#include "services/ui/status/status_text_ids.h"
#include "services/ui/whatsthis/help_ids.h"
#include "transfer/state/transfer_hooks.h"
#include "transfer/state/transfer_state.h"

namespace zk {
namespace {

using namespace dialogs_text;

// Each kind has its own captions and help, this far from the screens' ones.
constexpr std::array<int16_t, 3> kTextOffset{0, 25, 48};
// Limits both number boxes, so the largest count that can be typed is 9999. QLineEdit also cuts
// longer text set by code.
constexpr int kBoxCharacters = 4;

// The result choices in the order they are shown.
constexpr std::array<int16_t, 3> kNewModeOfChoice{kNewModeOverwrite, kNewModeNew, kNewModeRecord};
// The position in these tables is the button's id in its group, so their order must follow the
// order of the buttons.
constexpr std::array<int16_t, 2> kMultipleOfChoice{kMultipleYes, kMultipleNo};
constexpr int kRecordChoice = 2;

// The way back from a stored value to a button id. A value not in the table gives -1, which
// setChoice shows as no button checked.
template <size_t N>
int choiceOf(const std::array<int16_t, N>& values, int16_t value) {
  for (size_t i = 0; i < N; ++i) {
    if (values[i] == value) return static_cast<int>(i);
  }
  return -1;
}

// Checks the choice at `index` of the group, or none for -1.
void setChoice(QButtonGroup& group, int index) {
  // An exclusive group does not let its checked button be unchecked, so the -1 case needs
  // exclusivity switched off for the moment.
  group.setExclusive(false);
  const QList<QAbstractButton*> buttons = group.buttons();
  for (QAbstractButton* b : buttons) b->setChecked(group.id(b) == index);
  group.setExclusive(true);
}

// QLineEdit::setText moves the cursor to the end and drops the selection. As refresh() runs after
// each keystroke, an unchanged text must be left alone or typing in the middle of a number would
// be disturbed.
void setBoxText(QLineEdit* box, const QString& text) {
  if (box->text() != text) box->setText(text);
}

int16_t numberIn(const QString& text) {
  // Starts at 0 so that the result is defined even if no number is read.
  double value = 0;
  readLeadingNumber(text, value);
  return settings::toInt16(value);
}

// The caption is a starting text; localize() sets it again by text id.
QRadioButton* option(QWidget* parent, const char* name, const char* caption) {
  auto* o = new QRadioButton(QString::fromLatin1(caption), parent);
  o->setObjectName(QLatin1String(name));
  return o;
}

QPushButton* button(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(QString::fromLatin1(caption), parent);
  b->setObjectName(QLatin1String(name));
  // QDialog makes a focused auto-default button the default one. With this off, Enter keeps
  // meaning Start wherever the focus is.
  b->setAutoDefault(false);
  return b;
}

// The pictures beside the result choices: the windows each choice leaves
// behind (one overwritten, new ones, one recorded; the curves of an update in
// one window or in several).
QPixmap resultPicture(int which) {
  QPixmap picture(32, 24);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  const auto window = [&p](const QRect& r) {
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(r);
    // The title bar. With a one-pixel pen drawRect reaches one pixel past the QRect: for left 4
    // and width 24 the border is at 4 and 28, and the 23 pixels from 5 to 27 are filled.
    p.fillRect(QRect(r.left() + 1, r.top() + 1, r.width() - 1, 3), QColor(0, 0, 128));
  };
  const auto curve = [&p](const QRect& r, const QColor& colour, int phase) {
    p.setPen(colour);
    // A zigzag in steps of two pixels, 2 above and below mid. For QRect(4, 2, 24, 19) mid is 11 +
    // 2 = 13; the first stroke goes from (6, 15) to (8, 11) and the next from (8, 11) to (10, 15).
    // Phase 1 swaps ups and downs.
    const int mid = r.center().y() + 2;
    for (int x = r.left() + 2; x < r.right() - 1; x += 2)
      p.drawLine(x, mid + ((x / 2 + phase) % 2 == 0 ? -2 : 2), x + 2,
                 mid + ((x / 2 + phase) % 2 == 0 ? 2 : -2));
  };
  switch (which) {
    case 0:
      window(QRect(4, 2, 24, 19));
      curve(QRect(4, 2, 24, 19), Qt::darkGreen, 0);
      break;
    case 1:
      window(QRect(1, 1, 18, 14));
      window(QRect(12, 8, 18, 14));
      break;
    case 2:
      window(QRect(1, 1, 22, 17));
      p.setPen(Qt::black);
      p.setBrush(Qt::red);
      p.drawEllipse(QRect(20, 13, 10, 10));
      break;
    case 3:
      window(QRect(4, 2, 24, 19));
      // The rectangles here just place the curves inside the one window: tops 1 and 5 give middles
      // 12 and 16, so the two zigzags touch at row 14 without crossing.
      curve(QRect(4, 1, 24, 19), Qt::darkGreen, 0);
      curve(QRect(4, 5, 24, 19), Qt::blue, 1);
      break;
    default:
      window(QRect(0, 2, 15, 19));
      window(QRect(16, 2, 15, 19));
      curve(QRect(0, 2, 15, 19), Qt::darkGreen, 0);
      curve(QRect(16, 2, 15, 19), Qt::blue, 1);
      break;
  }
  return picture;
}

}  // namespace

// Creates the widgets with their wiring; the values come later, in formLoad(). Members are
// initialised in the order the class declares them, so FrUpdate must stay declared before the
// boxes and labels that take it as parent.
FmMultTrans::FmMultTrans(QWidget* parent)
    : ZkDialog(parent),
      FrData(new QGroupBox(QStringLiteral("Data"), this)),
      FrUpdate(new QGroupBox(QStringLiteral("Number of Updates"), this)),
      TbTimes(new QLineEdit(FrUpdate)),
      LbTim(new QLabel(QStringLiteral("times"), FrUpdate)),
      LbInt(new QLabel(QStringLiteral("&Interval:"), FrUpdate)),
      TbInterval(new QLineEdit(FrUpdate)),
      LbIntUnits(new QLabel(QStringLiteral("seconds"), FrUpdate)),
      FrResult(new QGroupBox(QStringLiteral("Results"), this)),
      BtOk(button(this, "BtOk", "&Start")),
      BtClose(button(this, "BtClose", "C&lose")),
      BtCancel(button(this, "BtCancel", "Cancel")),
      BtHelp(button(this, "BtHelp", "&Help")) {
  setObjectName("FmMultTrans");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setModal(true);
  // Without tracking, Qt reports mouse moves only while a button is held, and the help line could
  // not follow the pointer.
  setMouseTracking(true);
  BtOk->setDefault(true);
  FrData->setObjectName("FrData");
  FrUpdate->setObjectName("FrUpdate");
  FrResult->setObjectName("FrResult");
  TbTimes->setObjectName("TbTimes");
  TbInterval->setObjectName("TbInterval");
  LbTim->setObjectName("LbTim");
  LbInt->setObjectName("LbInt");
  LbIntUnits->setObjectName("LbIntUnits");

  // These two need no button group: radio buttons with the same parent exclude each other by
  // themselves. The index of a button is also the kind it stands for, see dataChosen().
  OpTrans = {option(FrData, "OpTrans0", "&Screens"), option(FrData, "OpTrans1", "&Waveforms")};
  auto* data = new QVBoxLayout(FrData);
  for (QRadioButton* o : OpTrans) data->addWidget(o);

  // The Single choice has no caption: the count box and "times" beside it
  // read as its text.
  OpAcqMode = {option(FrUpdate, "OpAcqMode0", ""), option(FrUpdate, "OpAcqMode1", "C&ontinuous")};
  for (QLineEdit* box : {TbTimes, TbInterval}) {
    box->setMaxLength(kBoxCharacters);
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 8);
  }
  // The pattern accepts an empty box, so the user can clear it before typing a new count. The
  // range is checked separately in countValid().
  TbTimes->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), TbTimes));
  LbInt->setBuddy(TbInterval);
  auto* update = new QGridLayout(FrUpdate);
  update->addWidget(OpAcqMode[0], 0, 0);
  update->addWidget(TbTimes, 0, 1);
  update->addWidget(LbTim, 0, 2);
  update->addWidget(OpAcqMode[1], 1, 0, 1, 3);
  update->addWidget(LbInt, 2, 0);
  update->addWidget(TbInterval, 2, 1);
  update->addWidget(LbIntUnits, 2, 2);
  update->setColumnStretch(3, 1);

  OpDispMode = {option(FrResult, "OpDispMode0", "&Overwrite"), option(FrResult, "OpDispMode1", "&New"),
                option(FrResult, "OpDispMode2", "&Record")};
  OpMultiple = {option(FrResult, "OpMultiple0", "One &Window"),
                option(FrResult, "OpMultiple1", "&Separate Windows")};
  auto* result = new QGridLayout(FrResult);
  for (int i = 0; i < 5; ++i) {
    auto* image = new QLabel(FrResult);
    image->setObjectName(QStringLiteral("ImResult%1").arg(i));
    image->setPixmap(resultPicture(i));
    ImResult[static_cast<size_t>(i)] = image;
    // Choices 0 to 2 are the result modes, 3 and 4 the window choices. Their ids start at 0 again
    // in the second group: i = 4 is OpMultiple[1] with id 1, which selects kMultipleNo. The two
    // groups are needed because all five buttons share one parent and would otherwise exclude each
    // other.
    QRadioButton* choice =
        i < 3 ? OpDispMode[static_cast<size_t>(i)] : OpMultiple[static_cast<size_t>(i - 3)];
    // A gap between the window choices and the result choices.
    const int row = i < 3 ? i : i + 1;
    result->addWidget(image, row, 0);
    result->addWidget(choice, row, 1);
    (i < 3 ? dispMode_ : multiple_).addButton(choice, i < 3 ? i : i - 3);
  }
  // Row 3 is the one skipped above; it holds no widget and gets its height here.
  result->setRowMinimumHeight(3, 6);
  result->setColumnStretch(2, 1);

  auto* left = new QVBoxLayout;
  left->addWidget(FrData);
  left->addWidget(FrUpdate);
  left->addWidget(FrResult);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {BtOk, BtClose, BtCancel}) buttons->addWidget(b);
  buttons->addStretch();
  // Its bottom meets the Results frame's bottom.
  buttons->addWidget(BtHelp);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left);
  layout->addLayout(buttons);
  // Ties the dialog's size to its layout, so it shrinks when layoutForKind() hides the Data frame.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  for (int i = 0; i < 2; ++i) {
    connect(OpTrans[static_cast<size_t>(i)], &QRadioButton::clicked, this, [this, i] { dataChosen(i); });
    connect(OpAcqMode[static_cast<size_t>(i)], &QRadioButton::clicked, this, [this, i] {
      // The button index is stored as the mode itself, so index 0 has to equal kAcqSingle and
      // index 1 kAcqContinuous.
      settings().acqMode = static_cast<int16_t>(i);
      refresh();
    });
  }
  // idClicked comes from clicks and not from setChecked, so refresh() can set the buttons without
  // writing back into the settings.
  connect(&dispMode_, &QButtonGroup::idClicked, this,
          [this](int id) { settings().newMode = kNewModeOfChoice.at(static_cast<size_t>(id)); });
  connect(&multiple_, &QButtonGroup::idClicked, this,
          [this](int id) { settings().multiple = kMultipleOfChoice.at(static_cast<size_t>(id)); });
  // textEdited is not sent for setText, so the refresh() that follows an edit does not start
  // another one.
  connect(TbTimes, &QLineEdit::textEdited, this, [this](const QString& text) { timesEdited(text); });
  connect(TbInterval, &QLineEdit::textEdited, this, [this](const QString& text) { intervalEdited(text); });
  connect(BtOk, &QPushButton::clicked, this, [this] { startClicked(); });
  connect(BtClose, &QPushButton::clicked, this, [this] { closeClicked(); });
  // Closes without validate() or store(), so bad values do not hold the user back.
  connect(BtCancel, &QPushButton::clicked, this, [this] { DialogClose(this, kDialogCancelled); });
  connect(BtHelp, &QPushButton::clicked, this,
          [this] { linkHooks().helpShowContext(this, kTransferHelpContext + offset()); });

  // Must stay after the last widget is created: findChildren sees just those that exist by now,
  // and a later one would miss the focus handling in eventFilter().
  for (QWidget* w : findChildren<QWidget*>()) {
    w->setMouseTracking(true);
    w->installEventFilter(this);
  }
}

// The distance from the text ids for screens to those of the kind shown; kind 1 gives 25, so its
// title is kTransferCaption + 25.
int16_t FmMultTrans::offset() const { return kTextOffset.at(static_cast<size_t>(kind_)); }

void FmMultTrans::formLoad() {
  const auto& table = transferSettingsTable();
  // Taken afresh at each load, which drops what an earlier cancelled session left in the copy. The
  // table must hold at least as many entries as copy_.
  std::copy_n(table.begin(), copy_.size(), copy_.begin());
  focusReturn_ = false;

  const TransferState& t = transferState();
  // The wanted kind may be a request to follow the active window. It is settled to a real kind
  // here, then limited to the known range and to what the connected model offers, with screens as
  // the fallback.
  int16_t kind = t.dialogKind;
  if (kind == kTransferKindFromWindow) {
    switch (transferHooks().activeWindowData()) {
      case FetchedData::kWaveforms:
        kind = kTransferWaveform;
        break;
      case FetchedData::kScreens:
        kind = kTransferScreen;
        break;
      default:
        // Readings recorded into a waveform window say nothing of the kind
        // of data the user fetches.
        kind = t.lastDataKind;
        break;
    }
  }
  if (kind < kTransferScreen || kind > kTransferMeter) kind = kTransferScreen;
  const ModelCapabilities& caps = linkState().capabilities;
  const bool waveforms = caps.waveformSourceCount > 0;
  if ((kind == kTransferWaveform && !waveforms) || (kind == kTransferMeter && !caps.readingsAvailable))
    kind = kTransferScreen;
  kind_ = kind;
  // After the fallback above, the waveform kind implies that there are sources, and for meter
  // readings the frame is hidden. The choice is thus disabled just when screens are shown and no
  // waveform source exists.
  OpTrans[1]->setEnabled(kind_ != kTransferScreen || waveforms);

  // Called from here alone: the user can switch between screens and waveforms, which share one
  // layout, but not to or from meter readings.
  layoutForKind();
  localize();
  refresh();
  DialogOnLoad(this, false);
}

void FmMultTrans::layoutForKind() {
  // Readings are neither screens nor waveforms, and are never recorded to
  // files.
  const bool meter = kind_ == kTransferMeter;
  FrData->setVisible(!meter);
  OpDispMode[kRecordChoice]->setVisible(!meter);
  ImResult[kRecordChoice]->setVisible(!meter);
  adjustSize();
}

void FmMultTrans::localize() {
  // Ids with o added differ by kind; those without, such as Close, Cancel and the Data frame, are
  // the same for all three. This is why dataChosen() has to run localize() again.
  const TextId o = offset();
  LangLocalizeForm(this, kTransferGeometry, kTransferCaption + o);
  SetHelpContextId(this, kTransferContext + o);
  struct Text {
    QWidget* control;
    TextId caption;  // 0: none
    TextId helpLine;
    TextId whatsThis;
  };
  const Text texts[] = {
      {BtOk, kTransferStart + o, kTransferStartHelp + o, kTransferStart + o},
      {BtClose, kTransferClose, status_text::kHelpClose, kTransferClose},
      {BtCancel, kTransferCancel, status_text::kHelpCancel, kTransferCancel},
      {BtHelp, kTransferHelp, status_text::kHelpHelp, kTransferHelp},
      {FrData, kDataFrame, kDataFrameHelp, kDataFrame},
      {OpTrans[0], kDataScreens, kDataScreensHelp, kDataScreens},
      {OpTrans[1], kDataWaveforms, kDataWaveformsHelp, kDataWaveforms},
      {FrUpdate, kUpdateFrame + o, kUpdateFrameHelp + o, kUpdateFrame + o},
      {OpAcqMode[0], 0, kTimesHelp + o, kSingle + o},
      {TbTimes, 0, kTimesHelp + o, kSingle + o},
      {LbTim, kTimesLabel + o, kTimesHelp + o, kTimesLabel + o},
      {OpAcqMode[1], kContinuous + o, kTimesHelp + o, kContinuous + o},
      {LbInt, kIntervalLabel + o, kIntervalHelp + o, kIntervalLabel + o},
      {TbInterval, kIntervalBox + o, kIntervalHelp + o, kIntervalBox + o},
      {LbIntUnits, kIntervalUnits + o, kIntervalHelp + o, kIntervalUnits + o},
      {FrResult, kResultFrame + o, kResultFrameHelp + o, kResultFrame + o},
      {OpDispMode[0], kResultOverwrite + o, kResultModeHelp + o, kResultOverwrite + o},
      {OpDispMode[1], kResultNew + o, kResultModeHelp + o, kResultNew + o},
      {OpDispMode[2], kResultRecord + o, kResultModeHelp + o, kResultRecord + o},
      {OpMultiple[0], kResultOneWindow + o, kResultWindowsHelp + o, kResultOneWindow + o},
      {OpMultiple[1], kResultSeparate + o, kResultWindowsHelp + o, kResultSeparate + o},
      {ImResult[0], 0, kResultModeHelp + o, kResultOverwrite + o},
      {ImResult[1], 0, kResultModeHelp + o, kResultNew + o},
      {ImResult[2], 0, kResultModeHelp + o, kResultRecord + o},
      {ImResult[3], 0, kResultWindowsHelp + o, kResultOneWindow + o},
      {ImResult[4], 0, kResultWindowsHelp + o, kResultSeparate + o},
  };
  for (const Text& t : texts) {
    // Controls with caption 0 keep what they show: the count box its number, the Single choice its
    // empty text, the pictures their image. They still get their help ids.
    if (t.caption != 0) LangLocalizeControl(t.control, t.caption);
    SetWhatsThisHelpId(t.control, t.whatsThis);
    SetHelpLineId(t.control, t.helpLine);
  }
}

// Brings the controls in line with the entry of the current kind and changes no setting, so it may
// be called after any change.
void FmMultTrans::refresh() {
  const TransferSettings& s = settings();
  // OpTrans has two entries, and the meter kind would index past its end.
  if (kind_ != kTransferMeter) OpTrans[static_cast<size_t>(kind_)]->setChecked(true);
  const bool single = s.acqMode == kAcqSingle;
  OpAcqMode[single ? 0 : 1]->setChecked(true);
  // Tab stops at the chosen mode only, and passes the count box by while it
  // counts nothing: reaching the Single choice chooses it.
  OpAcqMode[0]->setFocusPolicy(single ? Qt::StrongFocus : Qt::ClickFocus);
  OpAcqMode[1]->setFocusPolicy(single ? Qt::ClickFocus : Qt::StrongFocus);
  TbTimes->setFocusPolicy(single ? Qt::StrongFocus : Qt::ClickFocus);
  setBoxText(TbTimes, QString::number(s.acqTimes));
  setBoxText(TbInterval, QString::number(s.acqInterval));
  setChoice(dispMode_, choiceOf(kNewModeOfChoice, s.newMode));
  const bool meter = kind_ == kTransferMeter;
  OpDispMode[kRecordChoice]->setEnabled(!meter);
  // Screens always come one to a window.
  const bool windows = kind_ != kTransferScreen;
  for (QRadioButton* o : OpMultiple) o->setEnabled(windows);
  // For screens both window choices are cleared, but s.multiple keeps its value.
  setChoice(multiple_, windows ? choiceOf(kMultipleOfChoice, s.multiple) : -1);
}

// The index becomes the kind, and with it settings() refers to another entry. Edits made for the
// previous kind stay in the copy and are stored with the rest.
void FmMultTrans::dataChosen(int index) {
  if (index == kind_) return;
  kind_ = static_cast<int16_t>(index);
  refresh();
  localize();
}

void FmMultTrans::timesEdited(const QString& text) {
  // The number is stored even when out of range; it is judged when the box is left or when Start
  // or Close is chosen.
  settings().acqTimes = numberIn(text);
  refresh();
}

void FmMultTrans::intervalEdited(const QString& text) {
  settings().acqInterval = numberIn(text);
  refresh();
}

// The Single choice does not keep the focus. Coming forwards it passes it to the count box, whose
// FocusIn sets the Single mode. Coming back from the count box, boxLeft() has set focusReturn_
// first; without that flag the focus would bounce straight back and Shift+Tab could never get
// past.
void FmMultTrans::singleFocused() {
  if (focusReturn_) {
    // Backwards out of the count box: on to the control before the choice.
    focusReturn_ = false;
    // Meter readings have no visible Data frame, so Help takes the place of the Data choice.
    QWidget* before =
        kind_ == kTransferMeter ? static_cast<QWidget*>(BtHelp) : OpTrans[static_cast<size_t>(kind_)];
    before->setFocus(Qt::BacktabFocusReason);
  } else {
    TbTimes->setFocus(Qt::TabFocusReason);
  }
}

void FmMultTrans::boxLeft(QLineEdit* box) {
  // Qt has already switched the focus widget when it sends FocusOut, so this is the control the
  // focus is going to.
  QWidget* next = QApplication::focusWidget();
  // Cancel throws the values away; a message box or another window taking
  // the focus is no leaving.
  if (next == nullptr || next == BtCancel || !isAncestorOf(next)) return;
  if (box == TbTimes) {
    if (!countValid()) {
      MsgShowById(kBadCount);
      TbTimes->setFocus();
      return;
    }
    // Set just for a valid count; after a message the focus goes back into the box instead.
    if (next == OpAcqMode[0]) focusReturn_ = true;
  } else if (!intervalValid()) {
    MsgShowById(kBadInterval);
    // A disabled widget cannot take the focus, so enabling comes first.
    TbInterval->setEnabled(true);
    TbInterval->setFocus();
  }
}

bool FmMultTrans::countValid() const {
  const TransferSettings& s = copy_[static_cast<size_t>(kind_)];
  // Continuous mode does not use the count, so a count out of range is no obstacle there.
  return s.acqMode == kAcqContinuous || (s.acqTimes >= kMinAcqTimes && s.acqTimes <= kMaxAcqTimes);
}

bool FmMultTrans::intervalValid() const {
  const TransferSettings& s = copy_[static_cast<size_t>(kind_)];
  // Checked in both modes; 0 is accepted.
  return s.acqInterval >= 0 && s.acqInterval <= kMaxAcqInterval;
}

bool FmMultTrans::validate() {
  // One message at a time: with both values wrong the count is reported first, the interval at a
  // later try.
  if (!countValid()) {
    MsgShowById(kBadCount);
    TbTimes->setFocus();
    return false;
  }
  if (!intervalValid()) {
    MsgShowById(kBadInterval);
    TbInterval->setEnabled(true);
    TbInterval->setFocus();
    return false;
  }
  return true;
}

void FmMultTrans::store() {
  auto& table = transferSettingsTable();
  // Writes the entries of all kinds, not just the one shown, since the user may have edited one
  // kind and then switched.
  std::copy(copy_.begin(), copy_.end(), table.begin());
  TransferState& t = transferState();
  t.dialogKind = kind_;
  // formLoad() falls back on this value when the active window does not tell the kind, so a meter
  // session must leave the last data kind in place.
  if (kind_ != kTransferMeter) t.lastDataKind = kind_;
}

void FmMultTrans::startClicked() {
  if (countValid() && intervalValid()) {
    store();
    DialogClose(this, kDialogStart);
    return;
  }
  // Leaving the offending box shows its message; when the focus was not in
  // it, the message comes from here.
  BtOk->setFocus();
  const QWidget* focus = QApplication::focusWidget();
  if (focus != TbTimes && focus != TbInterval) validate();
}

// Takes the same checks and storing as Start but closes with a different result, by which the
// caller can tell the two apart.
void FmMultTrans::closeClicked() {
  if (!validate()) return;
  store();
  DialogClose(this, kDialogAccepted);
}

// The counterpart of DialogOnLoad in formLoad().
void FmMultTrans::formUnload() { DialogOnUnload(); }

void FmMultTrans::showEvent(QShowEvent* event) {
  ZkDialog::showEvent(event);
  // Keeps the first focus off the count box, where it would turn a stored Continuous mode into
  // Single.
  BtOk->setFocus();
}

bool FmMultTrans::eventFilter(QObject* watched, QEvent* event) {
  ShowHelpLineOnMouse(watched, event);
  switch (event->type()) {
    case QEvent::FocusIn:
      if (watched == TbTimes) {
        // Selecting waits until the current event is done, because a mouse press that brings the
        // focus would place the cursor afterwards and undo the selection. With the box as context,
        // the call is dropped if the box is destroyed first.
        QTimer::singleShot(0, TbTimes, [this] { TbTimes->selectAll(); });
        // Entering the count box by mouse or keyboard chooses Single. The test avoids a needless
        // refresh when it is already chosen.
        if (settings().acqMode != kAcqSingle) {
          settings().acqMode = kAcqSingle;
          refresh();
        }
      } else if (watched == TbInterval) {
        QTimer::singleShot(0, TbInterval, [this] { TbInterval->selectAll(); });
      } else if (watched == OpAcqMode[0]) {
        singleFocused();
      }
      break;
    case QEvent::FocusOut:
      // The comparison comes before the cast, so boxLeft() gets nothing but the two line edits.
      if (watched == TbTimes || watched == TbInterval) boxLeft(static_cast<QLineEdit*>(watched));
      break;
    default:
      break;
  }
  // The cases above do not consume the event; unless the base class does, the widget still handles
  // it itself.
  return ZkDialog::eventFilter(watched, event);
}

void FmMultTrans::mouseMoveEvent(QMouseEvent* event) {
  StatClearHelp();
  ZkDialog::mouseMoveEvent(event);
}

}  // namespace zk
