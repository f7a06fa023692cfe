/*
 * Lets the user pick a port and rate, connect, disconnect and store the choice. The dialog works
 * on its own copies, port_ and baud_, taken from the link state in formLoad and written back by
 * closeClicked; connecting stores the port at once. refresh brings the controls in line with the
 * link state and those copies, and is called after each change. busy_ blocks the commands while a
 * connect or disconnect runs, and cancelAllowed_ is withdrawn once either has changed the link.
 */
#include "link/dialogs/fm_com.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>

#include "link/comm/link_hooks.h"
#include "link/comm/link_state.h"
#include "link/connect/connection.h"
#include "link/dialogs/connect_commands.h"
#include "link/dialogs/dialogs_text_ids.h"
#include "link/ports/port_list.h"
#include "services/core/texts/lang.h"
#include "services/ui/dialogs/dialog_stack.h"
#include "services/ui/localize/localize_form.h"
#include "services/ui/status/ready_state.h"
#include "services/ui/whatsthis/help_ids.h"

namespace zk {
namespace {

// 57600 is for the new generation only and is reached by the search alone:
// the dialog does not offer it (it only shows it as the rate stored).
constexpr int kHiddenRate = 7;
// Options use indexes 1 to 7 of kBaudTable; the last is the hidden rate.
constexpr int kRateCount = 7;

QPushButton* button(QWidget* form, const char* name, const char* caption) {
  auto* b = new QPushButton(QString::fromLatin1(caption), form);
  b->setObjectName(name);
  // An auto-default button would become the default when focused; without it Enter stays with
  // BtCon, the one default button.
  b->setAutoDefault(false);
  return b;
}

// For port 3 this gives the prefix and "3", then a colon and the device, then the adapter in
// brackets; an empty part is left out with its punctuation.
QString entryText(const PortInfo& p) {
  QString text = LangText(dialogs_text::kPortPrefix) + QString::number(p.number);
  if (!p.device.isEmpty()) text += QStringLiteral(": ") + p.device;
  if (!p.adapter.isEmpty()) text += QStringLiteral(" (") + p.adapter + QStringLiteral(")");
  return text;
}

}  // namespace

FmCom::FmCom(QWidget* parent)
    : ZkDialog(parent),
      cboComm(new QComboBox(this)),
      ComPortLabel(new QLabel(QStringLiteral("&Port:"), this)),
      FrBaud(new QGroupBox(QStringLiteral("Baud Rate"), this)),
      BtCon(button(this, "BtCon", "C&onnect")),
      BtDisc(button(this, "BtDisc", "&Disconnect")),
      BtAdv(button(this, "BtAdv", "&Advanced >>")),
      BtClose(button(this, "BtClose", "C&lose")),
      BtCancel(button(this, "BtCancel", "Cancel")),
      BtHelp(button(this, "BtHelp", "&Help")) {
  setObjectName("FmCom");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setModal(true);
  setMouseTracking(true);
  cboComm->setObjectName("cboComm");
  ComPortLabel->setObjectName("ComPortLabel");
  ComPortLabel->setBuddy(cboComm);
  FrBaud->setObjectName("FrBaud");
  BtCon->setDefault(true);

  auto* rates = new QVBoxLayout(FrBaud);
  for (int i = 1; i <= kRateCount; ++i) {
    auto* option = new QRadioButton(QString::number(kBaudTable[static_cast<std::size_t>(i)]), FrBaud);
    option->setObjectName(QStringLiteral("OpBaud%1").arg(i));
    OpBaud[static_cast<std::size_t>(i)] = option;
    rates->addWidget(option);
    // clicked comes from the user alone, so the setChecked calls in refresh do not lead back into
    // baudChosen.
    connect(option, &QRadioButton::clicked, this, [this, i] { baudChosen(i); });
  }

  auto* portColumn = new QVBoxLayout;
  portColumn->addWidget(ComPortLabel);
  portColumn->addWidget(cboComm);
  portColumn->addStretch();
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {BtCon, BtDisc, BtAdv}) buttons->addWidget(b);
  buttons->addStretch();
  for (QPushButton* b : {BtClose, BtCancel, BtHelp}) buttons->addWidget(b);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(portColumn);
  layout->addWidget(FrBaud);
  layout->addLayout(buttons);
  // Ties the dialog's size to its contents, so it grows when the rate frame appears.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // activated is not emitted when code refills the list or sets its index, so port_ changes by the
  // user's choice only.
  connect(cboComm, &QComboBox::activated, this, [this](int index) { portChosen(index); });
  connect(BtAdv, &QPushButton::clicked, this, [this] { advancedClicked(); });
  connect(BtCon, &QPushButton::clicked, this, [this] { connectClicked(); });
  connect(BtDisc, &QPushButton::clicked, this, [this] { disconnectClicked(); });
  connect(BtClose, &QPushButton::clicked, this, [this] { closeClicked(); });
  connect(BtCancel, &QPushButton::clicked, this, [this] { cancelClicked(); });
  connect(BtHelp, &QPushButton::clicked, this, [this] { helpClicked(); });
  for (QWidget* w : std::initializer_list<QWidget*>{cboComm, ComPortLabel, FrBaud, BtCon, BtDisc, BtAdv,
                                                    BtClose, BtCancel, BtHelp}) {
    // Without tracking, moves arrive only while a mouse button is held, and the help line could
    // not follow the pointer.
    w->setMouseTracking(true);
    w->installEventFilter(this);
  }
}

void FmCom::formLoad() {
  using namespace dialogs_text;
  LangLocalizeForm(this, kPortCaption, kPortCaption);
  const std::pair<QWidget*, TextId> captions[] = {
      {BtClose, kPortClose}, {BtHelp, kPortHelp},        {BtCancel, kPortCancel}, {BtDisc, kDisconnect},
      {BtCon, kConnect},     {ComPortLabel, kPortLabel}, {BtAdv, kAdvanced},      {FrBaud, kBaudFrame},
  };
  for (const auto& [control, id] : captions) {
    LangLocalizeControl(control, id);
    SetWhatsThisHelpId(control, id);
  }
  for (int i = 1; i <= kRateCount; ++i) {
    QRadioButton* option = OpBaud[static_cast<std::size_t>(i)];
    LangLocalizeControl(option, kBaudOption + i);
    SetWhatsThisHelpId(option, kBaudOption + i);
  }
  SetHelpContextId(this, kPortCaption);
  DialogOnLoad(this, false);

  busy_ = false;
  advanced_ = false;
  OpBaud[kHiddenRate]->setEnabled(false);
  OpBaud[kHiddenRate]->setVisible(false);
  const LinkState& s = linkState();
  port_ = s.configuredPort;
  baud_ = s.configuredBaud;
  cancelAllowed_ = true;
  refresh();
  // Fills in all ports even when connected. The refresh in showEvent then narrows the list to the
  // port in use and can still take that entry's full text from it.
  fillPortList();
}

void FmCom::refresh() {
  const LinkState& s = linkState();
  setWindowTitle(LangText(s.connected ? dialogs_text::kPortCaptionConnected : dialogs_text::kPortCaption));
  BtCon->setEnabled(!s.connected);
  BtDisc->setEnabled(s.connected);
  FrBaud->setVisible(advanced_);
  BtAdv->setEnabled(!advanced_);
  // A connect tries the dialog's rate first, and the search (rate 0) starts
  // at 57600: that rate, stored after a connect at it, is shown although it
  // is not offered, so that the dialog says what it will try.
  const int32_t tried = baud_ == 0 ? kBaudTable[kHiddenRate] : baud_;
  // With baud_ 0 or 57600, option 7 appears checked but disabled; with any other rate it is
  // hidden.
  OpBaud[kHiddenRate]->setVisible(tried == kBaudTable[kHiddenRate]);
  for (int i = 1; i <= kRateCount; ++i) {
    QRadioButton* option = OpBaud[static_cast<std::size_t>(i)];
    option->setEnabled(!s.connected && i != kHiddenRate);
    // Exclusive options cannot be unchecked one by one, and a rate no option
    // offers leaves all of them unchecked.
    option->setAutoExclusive(false);
    option->setChecked(kBaudTable[static_cast<std::size_t>(i)] == tried);
    option->setAutoExclusive(true);
  }
  BtCancel->setEnabled(cancelAllowed_);
  if (s.connected) {
    // While connected the dialog is about the port in use.
    const int index = cboComm->findData(s.configuredPort);
    // The text is read before clear removes the entries. A port that is not in the list is shown
    // as prefix and number.
    const QString text = index >= 0 ? cboComm->itemText(index)
                                    : LangText(dialogs_text::kPortPrefix) + QString::number(s.configuredPort);
    cboComm->clear();
    cboComm->addItem(text, s.configuredPort);
    cboComm->setCurrentIndex(0);
  }
}

void FmCom::fillPortList() {
  cboComm->clear();
  for (const PortInfo& p : PortListAll(linkHooks().serialByIdFolder()))
    cboComm->addItem(entryText(p), p.number);
  // findData gives -1 for a port that is not listed, which leaves the box without a selection;
  // port_ is not touched.
  cboComm->setCurrentIndex(cboComm->findData(linkState().configuredPort));
}

void FmCom::portChosen(int index) {
  // The number is the entry's own: a number the map cannot hold never
  // reaches the port.
  bool ok = false;
  const int number = cboComm->itemData(index).toInt(&ok);
  // The range is checked before the cast to 16 bits; an entry without a number fails ok and leaves
  // port_ as it was.
  if (ok && number >= kLowestComPort && number <= kHighestComPort) port_ = static_cast<int16_t>(number);
}

void FmCom::baudChosen(int index) {
  baud_ = kBaudTable[static_cast<std::size_t>(index)];
  refresh();
}

// Opens the rate frame for as long as the dialog is loaded; nothing here folds it back. The old
// width is taken before refresh shows the frame: growing from 300 to 420 pixels past the right
// edge moves the dialog 120 to the left.
void FmCom::advancedClicked() {
  if (!idle()) return;
  const int before = frameGeometry().width();
  advanced_ = true;
  refresh();
  adjustSize();
  // A dialog that grew past the screen's right edge moves left by its growth.
  if (const QScreen* screen = this->screen()) {
    if (frameGeometry().right() > screen->availableGeometry().right())
      move(x() - (frameGeometry().width() - before), y());
  }
}

// Not a plain query: it beeps when busy. Commands call it first and give up on false.
bool FmCom::idle() const {
  if (busy_) QApplication::beep();
  return !busy_;
}

// Disables the inputs only. The buttons stay enabled, and their handlers check busy_ themselves.
void FmCom::setBusy(bool busy) {
  busy_ = busy;
  cboComm->setEnabled(!busy);
  FrBaud->setEnabled(!busy);
}

void FmCom::connectClicked() {
  if (!idle()) return;
  setBusy(true);
  linkState().configuredPort = port_;
  // baud_ goes in as the first rate to try and comes back as the rate the link runs at, which
  // refresh then shows.
  InstrConnect(port_, baud_, true);
  // Must come before closeClicked, which refuses to close while busy. After a failed connect the
  // dialog stays open for another try.
  setBusy(false);
  refresh();
  if (linkState().connected) {
    cancelAllowed_ = false;
    closeClicked();
  }
}

void FmCom::disconnectClicked() {
  if (!idle()) return;
  setBusy(true);
  InstrDisconnect(true);
  setBusy(false);
  cancelAllowed_ = false;
  // Refresh comes before the refill: while still connected it would cut the list down to one port
  // again. It also disables BtDisc once the link is down, so the focus moves to Close.
  refresh();
  if (BtClose->isEnabled()) BtClose->setFocus();
  fillPortList();
}

void FmCom::closeClicked() {
  if (!idle()) return;
  LinkState& s = linkState();
  // Both values are stored even if no connect took place, so the next connect starts from them.
  s.configuredPort = port_;
  s.configuredBaud = baud_;
  DialogClose(this, kDialogAccepted);
}

// Leaves port_ and baud_ unstored. It tests busy_ directly, so unlike the other buttons it makes
// no sound when refused.
void FmCom::cancelClicked() {
  if (busy_) return;
  DialogClose(this, kDialogCancelled);
}

void FmCom::helpClicked() {
  if (!idle()) return;
  linkHooks().helpShowContext(this, dialogs_text::kPortHelpContext);
}

// Holds the dialog open, with a beep, while a connect or disconnect is still using it.
bool FmCom::formQueryUnload() { return idle(); }

void FmCom::formUnload() {
  // After a connect or disconnect the rate the link ran at stays configured.
  if (!cancelAllowed_) linkState().configuredBaud = baud_;
  DialogOnUnload();
}

void FmCom::showEvent(QShowEvent* event) {
  ZkDialog::showEvent(event);
  // The link may have changed since formLoad, and the focus below depends on which button this
  // enables.
  refresh();
  if (BtCon->isEnabled())
    BtCon->setFocus();
  else if (BtDisc->isEnabled())
    BtDisc->setFocus();
}

// Only watches: the event goes on to ZkDialog, so the controls work as usual.
bool FmCom::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
    using namespace dialogs_text;
    if (watched == BtCon)
      StatShowHelpById(kConnectHelp);
    else if (watched == BtDisc)
      StatShowHelpById(kDisconnectHelp);
    else if (watched == BtAdv)
      StatShowHelpById(kAdvancedHelp);
    else if (watched == FrBaud)
      StatShowHelpById(kBaudOption);
    else if (watched == BtCancel)
      StatHelpBtCancel();
    else if (watched == BtClose)
      StatHelpBtClose();
    else if (watched == BtHelp)
      StatHelpBtHelp();
    else if (watched == cboComm || watched == ComPortLabel)
      StatShowHelpById(kPortListHelp);
  }
  return ZkDialog::eventFilter(watched, event);
}

void FmCom::mouseMoveEvent(QMouseEvent* event) {
  // A move over the bare form takes away the help line that eventFilter put up for a control.
  StatClearHelp();
  ZkDialog::mouseMoveEvent(event);
}

}  // namespace zk
