#include "meter/meter_install.h"

#include "meter/commands/dde_reading.h"
#include "meter/panel/readings_panel.h"
#include "meter/restore/log_windows.h"
#include "meter/trend/log_table.h"
#include "services/core/events/program_events.h"
#include "services/ui/commands/automation_workers.h"
#include "waveform/data/waveform_hooks.h"

namespace zk {

void MeterInstall() {
  automationWorkers().metGetReadingsForDde = MetGetReadingsForDde;
  // The readings log belongs with the waveform defaults and starts again
  // with them.
  static EventSubscription defaultsReset;
  defaultsReset.connect(&ProgramEvents::waveformDefaultsReset, MetResetLogTable);
  // A window of a log's readings that goes unsaved keeps their log; only a
  // file that holds them, or a person's No, lets it go.
  static EventSubscription documentGoing;
  documentGoing.connect(&ProgramEvents::documentGoing, MetLogWindowGoing);
  static EventSubscription documentWritten;
  documentWritten.connect(&ProgramEvents::documentWritten, MetLogWindowWritten);
  static EventSubscription changesDropped;
  changesDropped.connect(&ProgramEvents::changesDropped, MetLogWindowChangesDropped);
  WaveformHooks& waveform = waveformHooks();
  waveform.placeReadingsPanel = MetPlacePanel;
  waveform.alignValueColumns = MetAlignValueColumns;
  waveform.drawReadingsPanel = [](PictureBox& box, int16_t w) { MetDrawTracePanel(box, w, true); };
}

}  // namespace zk
