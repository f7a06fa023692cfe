/*
 * Builds one message box window, sizes it around its text and turns a button press into an answer.
 * formLoad copies the shared request into content_, picks the buttons, applies captions and help
 * ids, and then applyLayout measures the text and places everything. A press goes through answer,
 * which stores the result and permits closing; formUnload then clears the showing flag and wakes
 * queued requests. A box from showUnattended loads the same way from its own content and leaves
 * the shared request alone.
 */
#include "services/ui/msgbox/fm_msg.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

#include "services/ui/dialogs/dialog_stack.h"
#include "services/ui/localize/localize_form.h"
#include "services/ui/localize/twips.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/msgbox/msgbox_text_ids.h"
#include "services/ui/status/ready_state.h"
#include "services/ui/status/run_procedure.h"
#include "services/ui/whatsthis/help_ids.h"

namespace zk {
namespace {

// Design measures of the form, in twips.
constexpr int kLabelLeft = 870;
// At 15 twips to the pixel the icon is 32 pixels square, and a button starts as 80 by 25 pixels.
constexpr int kIconSize = 480;
constexpr int kIconLeft = 240;
constexpr int kButtonWidth = 1200;
constexpr int kButtonHeight = 375;

QPushButton* designButton(QWidget* form, const char* name, const QString& caption) {
  auto* b = new QPushButton(caption, form);
  b->setObjectName(name);
  // With autoDefault on, a button that gets the focus would replace the default button chosen in
  // applyLayout.
  b->setAutoDefault(false);
  b->setGeometry(0, 0, TwipsToPixels(kButtonWidth), TwipsToPixels(kButtonHeight));
  return b;
}

QLabel* designIcon(QWidget* form, const char* name, QStyle::StandardPixmap which) {
  auto* l = new QLabel(form);
  l->setObjectName(name);
  const int size = TwipsToPixels(kIconSize);
  l->setPixmap(form->style()->standardIcon(which).pixmap(size, size));
  l->setGeometry(TwipsToPixels(kIconLeft), 0, size, size);
  return l;
}

// Line breaks may come as carriage returns; the label breaks at line feeds.
QString displayText(const QString& text) {
  QString t = text;
  // The pair goes first; otherwise each pair would become two line breaks.
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return t;
}

}  // namespace

FmMsg::FmMsg(QWidget* parent)
    : ZkDialog(parent),
      LbMsg(new QLabel(this)),
      ImQuest(designIcon(this, "ImQuest", QStyle::SP_MessageBoxQuestion)),
      ImExcl(designIcon(this, "ImExcl", QStyle::SP_MessageBoxWarning)),
      BtOk(designButton(this, "BtOk", QStringLiteral("OK"))),
      BtYes(designButton(this, "BtYes", QStringLiteral("&Yes"))),
      BtNo(designButton(this, "BtNo", QStringLiteral("&No"))),
      BtCancel(designButton(this, "BtCancel", QStringLiteral("Cancel"))),
      BtHelp(designButton(this, "BtHelp", QStringLiteral("&Help"))) {
  setObjectName("FmMsg");
  setProperty(kPixelScaleProperty, true);
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setModal(true);
  // Tracking lets mouseMoveEvent clear the help line while no mouse button is held.
  setMouseTracking(true);
  LbMsg->setObjectName("LbMsg");
  // Message text that contains angle brackets must not be taken for markup.
  LbMsg->setTextFormat(Qt::PlainText);
  LbMsg->move(TwipsToPixels(kLabelLeft), 0);

  connect(BtOk, &QPushButton::clicked, this, [this] { answer(kMsgOk); });
  connect(BtCancel, &QPushButton::clicked, this, [this] { answer(kMsgCancel); });
  connect(BtYes, &QPushButton::clicked, this, [this] { answer(kMsgYes); });
  connect(BtNo, &QPushButton::clicked, this, [this] { answer(kMsgNo); });
  connect(BtHelp, &QPushButton::clicked, this, [this] {
    RunProcedure("BtHelp_Click", [this] { msgBoxHooks().helpShowContext(this, content_.helpId + 7); });
  });
  for (QPushButton* b : {BtOk, BtYes, BtNo, BtCancel, BtHelp}) b->installEventFilter(this);
}

FmMsg* FmMsg::showUnattended(const MsgBoxRequest& content) {
  auto* box = new FmMsg;
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setModal(false);
  // formLoad reads content_ and unattended_, so both are set before load(); otherwise it would
  // take the shared request and mark it as showing.
  box->content_ = content;
  box->unattended_ = true;
  box->load();
  box->show();
  return box;
}

void FmMsg::formLoad() {
  if (!unattended_) {
    MsgBoxRequest& request = msgBoxRequest();
    request.showing = true;
    content_ = request;
  }
  buttons_ = unattended_ ? MsgButtonSet::Ok : MsgButtonSetOf(content_.style);
  // A question starts locked: formQueryUnload refuses to close it until answer sets this flag.
  // DialogOnLoad below takes the inverse, so the flag must be settled first.
  mayClose_ = buttons_ == MsgButtonSet::Ok;
  // Captions and stored geometry changes come before applyLayout, which reads the resulting button
  // sizes.
  LangLocalizeControl(BtOk, msgbox_text::kOk);
  LangLocalizeControl(BtYes, msgbox_text::kYes);
  LangLocalizeControl(BtNo, msgbox_text::kNo);
  LangLocalizeControl(BtCancel, msgbox_text::kCancel);
  LangLocalizeControl(BtHelp, msgbox_text::kHelp);
  setHelpIds(content_.helpId);
  if (!unattended_) DialogOnLoad(this, !mayClose_);
  setWindowTitle(failureHooks().applicationTitle());
  // Style 36 is 0x24 and masks to 0x20, the question icon; 48 masks to 0x30 and gets the
  // exclamation.
  const bool question = (content_.style & 0x70) == 0x20;
  ImQuest->setVisible(question);
  ImExcl->setVisible(!question);
  LbMsg->setWordWrap(false);
  LbMsg->setText(displayText(content_.text));
  applyLayout();
}

// Most ids are offsets from the box's own: for 100, OK gets 101, No gets 106, and pressing Help
// opens 107. The icons keep fixed ids.
void FmMsg::setHelpIds(int32_t helpId) {
  SetHelpContextId(this, helpId);
  SetWhatsThisHelpId(LbMsg, helpId);
  SetWhatsThisHelpId(BtOk, helpId + 1);
  SetWhatsThisHelpId(BtCancel, helpId + 2);
  SetWhatsThisHelpId(BtYes, helpId + 4);
  SetWhatsThisHelpId(BtHelp, helpId + 5);
  SetWhatsThisHelpId(BtNo, helpId + 6);
  SetWhatsThisHelpId(ImQuest, msgbox_text::kQuestionIconHelp);
  SetWhatsThisHelpId(ImExcl, msgbox_text::kExclamationIconHelp);
}

void FmMsg::applyLayout() {
  const QFontMetrics metrics(LbMsg->font());
  const QString text = LbMsg->text();
  // The rectangle is far wider than a screen and wrapping is off, so this gives the width of the
  // longest line.
  const QRect natural =
      metrics.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), Qt::AlignLeft | Qt::TextExpandTabs, text);

  MsgLayoutInput in;
  in.buttons = buttons_;
  in.okWidth = BtOk->width();
  in.yesWidth = BtYes->width();
  in.noWidth = BtNo->width();
  in.cancelWidth = BtCancel->width();
  in.helpWidth = BtHelp->width();
  in.helpHeight = BtHelp->height();
  in.labelLeft = LbMsg->x();
  in.labelWidth = natural.width();
  in.labelHeight = natural.height();
  in.iconHeight = ImExcl->height();
  const QScreen* screen = QGuiApplication::primaryScreen();
  in.screenWidth = screen != nullptr ? screen->geometry().width() : 1024;
  // Capturing locals by reference works because MsgBoxLayout calls this before applyLayout
  // returns.
  in.wrappedHeight = [&metrics, &text](int width) {
    return metrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::AlignLeft | Qt::TextWordWrap, text).height();
  };
  const MsgLayout layout = MsgBoxLayout(in);

  LbMsg->setWordWrap(layout.wordWrap);
  LbMsg->setGeometry(LbMsg->x(), layout.labelTop, layout.labelWidth, layout.labelHeight);
  ImQuest->move(ImQuest->x(), layout.iconTop);
  ImExcl->move(ImExcl->x(), layout.iconTop);

  const auto place = [&layout](QPushButton* b, int left) {
    b->move(left, layout.buttonTop);
    // The layout leaves -1 for a button outside the set, so the sign alone decides visibility.
    b->setVisible(left >= 0);
  };
  place(BtOk, layout.okLeft);
  place(BtYes, layout.yesLeft);
  place(BtNo, layout.noLeft);
  place(BtCancel, layout.cancelLeft);
  place(BtHelp, layout.helpLeft);
  QPushButton* defaultButton = buttons_ == MsgButtonSet::Ok ? BtOk : BtYes;
  defaultButton->setDefault(true);
  defaultButton->setFocus();

  // The size is fixed before centring, which depends on it.
  setFixedSize(layout.clientWidth, layout.clientHeight);
  dialogHooks().centerOnScreen(this);
}

// Keeps the answer in result_, where MsgShow reads it after the dialog ends, and sets mayClose_
// before closing so that a question is let go. An unattended box does not write to the shared
// request.
void FmMsg::answer(int16_t button) {
  result_ = button;
  mayClose_ = true;
  if (unattended_) {
    close();
    return;
  }
  msgBoxRequest().result = button;
  DialogClose(this, kDialogAccepted);
}

void FmMsg::formUnload() {
  if (unattended_) return;
  DialogOnUnload();
  // Cleared before the waiters are woken, since they test it again and would go back to waiting.
  msgBoxRequest().showing = false;
  MsgBoxClosed();
}

bool FmMsg::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
    if (watched == BtYes)
      StatShowHelpById(msgbox_text::kHelpYes);
    else if (watched == BtNo)
      StatShowHelpById(msgbox_text::kHelpNo);
    else if (watched == BtCancel)
      StatShowHelpById(msgbox_text::kHelpCancel);
    else if (watched == BtOk)
      StatHelpBtOk();
    else if (watched == BtHelp)
      StatHelpBtHelp();
  }
  // The filter only observes; the event goes on, so the buttons still react to the pointer.
  return ZkDialog::eventFilter(watched, event);
}

void FmMsg::mouseMoveEvent(QMouseEvent* event) {
  StatClearHelp();
  ZkDialog::mouseMoveEvent(event);
}

}  // namespace zk
