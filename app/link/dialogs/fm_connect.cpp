/*
 * Runs the search for the instrument from inside a modal box. The port and rate to try come from
 * linkState(), and the result and final rate go back the same way. Loading resets the flags, the
 * first show queues the search, and its end sets done_ and unloads the box. Until then an attempt
 * to close only asks the search to stop.
 */
#include "link/dialogs/fm_connect.h"

#include <QTimer>
#include <QVBoxLayout>

#include "link/comm/comm_layer.h"
#include "link/connect/connection.h"
#include "link/dialogs/dialogs_text_ids.h"
#include "services/ui/dialogs/dialog_stack.h"
#include "services/ui/localize/localize_form.h"
#include "services/ui/whatsthis/help_ids.h"

namespace zk {

FmConnect::FmConnect(QWidget* parent)
    : ZkDialog(parent), LbTry(new QLabel(this)), BtCancel(new QPushButton(QStringLiteral("Cancel"), this)) {
  setObjectName("FmConnect");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
  setModal(true);
  LbTry->setObjectName("LbTry");
  LbTry->setMinimumWidth(LbTry->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 40);
  BtCancel->setObjectName("BtCancel");
  BtCancel->setAutoDefault(false);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(LbTry);
  layout->addWidget(BtCancel, 0, Qt::AlignHCenter);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(BtCancel, &QPushButton::clicked, this, [] { CommCancel(); });
}

void FmConnect::formLoad() {
  using namespace dialogs_text;
  LangLocalizeForm(this, kConnectCaption, kConnectCaption);
  LangLocalizeControl(BtCancel, kConnectCancel);
  LangLocalizeControl(LbTry, kConnectTrying);
  SetHelpContextId(this, kConnectCaption);
  SetWhatsThisHelpId(BtCancel, kConnectCancel);
  SetWhatsThisHelpId(LbTry, kConnectTrying);
  DialogOnLoad(this, false);
  started_ = false;
  done_ = false;
  // A cancel left set by an earlier operation must not carry over into this search.
  linkState().cancel = false;
}

// The search starts once the box is on screen, from the event loop, so that
// the box is drawn before the first wait.
void FmConnect::showEvent(QShowEvent* event) {
  ZkDialog::showEvent(event);
  // A dialog can get more than one show event, for instance when it is hidden and shown again;
  // only the first may start a search.
  if (started_) return;
  started_ = true;
  QTimer::singleShot(0, this, [this] { runSearch(); });
}

void FmConnect::runSearch() {
  LinkState& s = linkState();
  repaint();
  int32_t baud = s.connectRequestBaud;
  s.connectResult = InstrConnectAutoBaud(s.connectRequestPort, baud, [this](const QString& text) {
    LbTry->setText(text);
    // setText only schedules a paint; repaint draws the new text before the search goes on.
    LbTry->repaint();
  });
  s.connectRequestBaud = baud;
  // Set before unload(), because formQueryUnload refuses to close while it is false.
  done_ = true;
  unload();
}

bool FmConnect::formQueryUnload() {
  if (done_) return true;
  // Closing the box asks the search to stop; the box closes when it has.
  CommCancel();
  return false;
}

void FmConnect::formUnload() { DialogOnUnload(); }

}  // namespace zk
