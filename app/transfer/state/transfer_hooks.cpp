#include "transfer/state/transfer_hooks.h"

#include <QFileDialog>

#include "services/ui/status/ready_state.h"

namespace zk {

TransferHooks& transferHooks() {
  static TransferHooks hooks = [] {
    TransferHooks h;
    h.startScreens = [] { TransferShowUnavailable("screen documents"); };
    h.startWaveforms = [] { TransferShowUnavailable("waveform documents"); };
    h.startMeterLogging = [] { TransferShowUnavailable("meter readings"); };
    h.saveByExt = [](QString&, int16_t, const SaveWindowList&, bool) {
      TransferShowUnavailable("document files");
      return false;
    };
    h.chooseFolder = [](QWidget* owner, const QString& title, const QString& start) {
      return QFileDialog::getExistingDirectory(owner, title, start, QFileDialog::ShowDirsOnly);
    };
    return h;
  }();
  return hooks;
}

void TransferShowUnavailable(const char* what) {
  StatShowMessage(QStringLiteral("Not available in this version: needs the %1.").arg(QLatin1String(what)));
}

}  // namespace zk
