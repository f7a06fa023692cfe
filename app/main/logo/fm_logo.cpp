#include "logo/fm_logo.h"

#include <QPixmap>
#include <QVBoxLayout>

#include "dialogs/dialog_stack.h"
#include "icons/program_icons.h"
#include "status/run_procedure.h"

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
  TmLogo.stop();
  DialogOnUnload();
}

int16_t ShowLogo(int showMs) {
  FmLogo logo(showMs);
  return DialogShowModal(&logo);
}

}  // namespace zk
