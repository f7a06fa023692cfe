#include "setup/files/load_set_file.h"

#include "link/commands/setup/setup_items.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/progress/progress.h"
#include "services/ui/status/ready_state.h"
#include "setup/data/setup_names.h"
#include "setup/data/setup_record.h"
#include "setup/data/setup_text_ids.h"
#include "setup/files/set_file.h"
#include "setup/views/setup_window.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

// Progress units: the fields, the setup and the name.
constexpr int32_t kUnits = 10;

struct ProgressScope {
  ProgressScope() { ProgressStart(kUnits); }
  ~ProgressScope() { ProgressStop(); }
  ProgressScope(const ProgressScope&) = delete;
  ProgressScope& operator=(const ProgressScope&) = delete;
};

}  // namespace

bool SetLoadSetFile(const QString& path) {
  SetFileContent content;
  {
    const ProgressScope progress;
    StatShowMessageById(setup_text::kOpeningFile);
    const SetFileStatus status = SetReadSetFile(path, content);
    if (status != SetFileStatus::kOk) {
      MsgShowById(status == SetFileStatus::kUnknownInstrument ? setup_text::kUnknownInstrument
                                                              : setup_text::kNotSetupFile);
      return false;
    }
    ProgressStep(kUnits);
  }
  const int16_t n = SuWinGet(
      content.memory,
      [&content](SetupRecord& r, int16_t window) {
        // The file's type, not the connected model's, lays out the name and
        // decides where the setup may be sent.
        WindowInstrumentSet(static_cast<int16_t>(content.type), window);
        r.memory = content.memory;
        r.date = content.date;
        r.setupBlock = std::move(content.block);
        r.name = content.name;
        SetUpdateNameFlag(r);
        // The box flows a name only as it changes, and while the file
        // opens nothing changes it: a name without its line breaks would
        // stand on one clipped line until the user typed.
        if (SetHasName(r, content.type))
          r.name = SetFlowNameIntoGrid(r.name, SetNameLines(content.type), SetNameWidth(content.type));
      },
      false);
  return n != 0;
}

}  // namespace zk
