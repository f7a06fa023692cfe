#include "wiring.h"

#include <QCoreApplication>

#include "binding/zkbase_exports.h"
#include "comm/line_watch.h"
#include "comm/link_hooks.h"
#include "comm/link_state.h"
#include "connect/connection.h"
#include "connect/instrument_settings.h"
#include "dialogs/connect_commands.h"
#include "failure/failure_report.h"
#include "general/error_text.h"
#include "host/main_window_section.h"
#include "identity/identity.h"
#include "libcheck/library_check.h"
#include "msgbox/message_box.h"
#include "msgbox/system_box.h"
#include "savedlg/save_as_dialog.h"
#include "settings/ini_sections.h"
#include "texts/lang.h"

namespace zk {
namespace {

// The connection with identify and rate search, the model for the texts, and
// the Instrument section of the settings.
void wireLink() {
  linkHooks().connect = InstrConnect;
  linkHooks().disconnect = InstrDisconnect;
  LangInstrumentHooks& texts = langInstrumentHooks();
  texts.modelCode = [] {
    const InstrumentModel model = linkState().model;
    return model == kModelAtStart ? InstrumentModel::kNone : model;
  };
  texts.modelName = InstrModelName;
  texts.screenMemoryCount = [] { return linkState().capabilities.screenCount; };
  settings::IniRegisterSection(kInstrumentSection, InstrReadSettings, InstrWriteSettings);
}

}  // namespace

void WireServices() {
  failureHooks().systemBox = SystemErrorBox;

  libcheck::libCheckHooks().warnById = MsgShowById1;
  libcheck::libCheckHooks().fatalBox = SystemWarningBox;

  settings::IniRegisterSection("Zenkora", settings::IniReadMainWindow, settings::IniWriteMainWindow);

  errorTextHooks().commEventTextId = [] { return CommEventTextId(linkState().pendingEvent); };
  wireLink();
}

void WireLibraries() {
  savedlg::registerSaveAsDialog();
  // The libraries' long loops pump the program's events through this.
  libzkbase::ZkSetDoEventsProvider([]() -> int32_t {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    return 0;
  });
}

}  // namespace zk
