#include "wiring.h"

#include <QCoreApplication>

#include "binding/zkbase_exports.h"
#include "comm/line_watch.h"
#include "comm/link_state.h"
#include "failure/failure_report.h"
#include "general/error_text.h"
#include "host/main_window_section.h"
#include "libcheck/library_check.h"
#include "msgbox/message_box.h"
#include "msgbox/system_box.h"
#include "savedlg/save_as_dialog.h"
#include "settings/ini_sections.h"
#include "trace/line_trace.h"

namespace zk {

void WireServices() {
  failureHooks().systemBox = SystemErrorBox;

  libcheck::libCheckHooks().warnById = MsgShowById1;
  libcheck::libCheckHooks().fatalBox = SystemWarningBox;

  settings::IniRegisterSection("Zenkora", settings::IniReadMainWindow, settings::IniWriteMainWindow);

  errorTextHooks().commEventTextId = [] { return CommEventTextId(linkState().pendingEvent); };
}

void WireLibraries() {
  savedlg::registerSaveAsDialog();
  LineTraceInstall();
  // The libraries' long loops pump the program's events through this.
  libzkbase::ZkSetDoEventsProvider([]() -> int32_t {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    return 0;
  });
}

}  // namespace zk
