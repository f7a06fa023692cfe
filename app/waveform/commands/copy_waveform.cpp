/*
 * Copies a trace between waveform windows through the shared window list, which carries data both
 * ways: WavListOtherWindows fills it with the candidates, the dialog works on it, and the single
 * entry left afterwards is the target.
 */
#include "waveform/commands/copy_waveform.h"

#include "services/ui/dialogs/dialog_stack.h"
#include "services/ui/status/ready_state.h"
#include "services/ui/status/run_procedure.h"
#include "waveform/data/waveform_store.h"
#include "waveform/document/trace_copy.h"
#include "windows/lists/fm_win_sel.h"
#include "windows/lists/window_list.h"
#include "windows/table/window_table.h"

namespace zk {

void WavListOtherWindows(int16_t w) {
  WindowListOfKinds(kKindWaveform, false);
  WindowList& list = windowList();
  WindowList others = list;
  // The windows kept go into a second list, as the loop still reads the first.
  others.clear();
  for (int i = 0; i < list.count; ++i) {
    if (list.at(i) != w) others.append(list.at(i));
  }
  list = others;
}

void WavCmdCopyWaveform() {
  StatSetBusy();
  RunProcedure("WavCmdCopyWaveform", [] {
    const int16_t w = WindowActiveGet();
    WavListOtherWindows(w);
    WindowList& list = windowList();
    // This return leaves only the lambda, so StatSetReady still follows.
    if (list.count == 0) return;
    list.purpose = kListCopy;
    list.preselect = list.at(0);
    FmWinSel form;
    if (DialogShowModal(&form) != kDialogAccepted || list.count != 1) return;
    const int16_t target = list.at(0);
    // The dialog ran the event loop: the trace or the target may have gone.
    const int16_t t = WavWindowActiveTrace(w);
    if (t != 0 && WavIsWaveformWindow(target)) WavCmdCopyTrace(t, target);
  });
  StatSetReady();
}

}  // namespace zk
