/*
 * Shows a frameless modal dialog that holds one picture and closes itself with the accepted result
 * when a single-shot timer runs out. The constructor sets up the label and the timer; loading
 * fixes the dialog to the picture's size and only then starts the clock, so time spent before the
 * load does not shorten the display.
 */
#include "main/logo/fm_logo.h"

#include <QPixmap>
#include <QVBoxLayout>

#include "main/icons/program_icons.h"
#include "services/ui/dialogs/dialog_stack.h"
#include "services/ui/status/run_procedure.h"

namespace zk {

FmLogo::FmLogo(int showMs, QWidget* parent) : ZkDialog(parent), ImLogo(new QLabel(this)) {
  ProgramIconsInit();
  setObjectName(QStringLiteral("FmLogo"));
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setModal(true);
  ImLogo->setObjectName(QStringLiteral("ImLogo"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(ImLogo);
  TmLogo.setSingleShot(true);
  TmLogo.setInterval(showMs);
  connect(&TmLogo, &QTimer::timeout, this, [this] {
    RunProcedure("TmLogo_Timer", [this] {
      TmLogo.stop();
      DialogClose(this, kDialogAccepted);
    });
  });
}

void FmLogo::formLoad() {
  const QPixmap picture(QStringLiteral(":/icons/logo.svg"));
  ImLogo->setPixmap(picture);
  setFixedSize(picture.size());
  DialogOnLoad(this, false);
  TmLogo.start();
}

void FmLogo::formUnload() {
  // A close before the time is up would leave the timer running; stopped here, it cannot close the
  // dialog a second time.
  TmLogo.stop();
  DialogOnUnload();
}

int16_t ShowLogo(int showMs) {
  FmLogo logo(showMs);
  return DialogShowModal(&logo);
}

}  // namespace zk
