#include "transfer/state/transfer_hooks.h"

#include <QFileDialog>

#include "services/core/texts/lang.h"
#include "services/core/texts/lang_text_ids.h"
#include "services/ui/status/ready_state.h"

namespace zk {

TransferHooks& transferHooks() {
  static TransferHooks hooks = [] {
    TransferHooks h;
    h.startScreens = [] { TransferShowUnavailable(lang_text::kPartScreens); };
    h.startWaveforms = [] { TransferShowUnavailable(lang_text::kPartWaveforms); };
    h.startMeterLogging = [] { TransferShowUnavailable(lang_text::kPartReadings); };
    h.saveByExt = [](QString&, int16_t, const SaveWindowList&, bool) {
      TransferShowUnavailable(lang_text::kPartFiles);
      return false;
    };
    h.chooseFolder = [](QWidget* owner, const QString& title, const QString& start) {
      return QFileDialog::getExistingDirectory(owner, title, start, QFileDialog::ShowDirsOnly);
    };
    return h;
  }();
  return hooks;
}

void TransferShowUnavailable(TextId part) { StatShowMessage(LangNotAvailable(part)); }

}  // namespace zk
