#include "waveform/document/window_get.h"

#include <vector>

#include "link/comm/link_state.h"
#include "services/core/errors/run_error.h"
#include "waveform/data/trace_lifecycle.h"
#include "waveform/data/waveform_store.h"
#include "waveform/document/waveform_draw.h"
#include "windows/choice/slot_choice.h"
#include "windows/lifecycle/window_closing.h"
#include "windows/table/window_table.h"

namespace zk {

int16_t WvWinGet(int16_t mode, const WindowGeometry& geometry, bool& overwrite, int16_t target,
                 std::span<const int16_t> sources) {
  std::vector<int16_t> offsets;
  const int16_t first = sources.empty() ? 0 : sources.front();
  for (int16_t s : sources) offsets.push_back(static_cast<int16_t>(s - first));
  DocumentRequest request;
  request.kind = kKindWaveform;
  request.source = first;
  request.sourceOffsets = offsets;
  request.preferred = target;
  const int16_t w = WindowSlotCreate(request, overwrite, geometry);
  if (w == 0) return 0;
  try {
    WavWindowInit(w, overwrite);
    const int16_t t = WavTraceNew(w);
    if (t == 0) throw RunError(0, "no trace");
    int16_t colourSource = -1;
    const int32_t model = static_cast<int32_t>(linkState().model);
    if (mode == kWinGetFetch && model >= 16 && model <= 27) {
      for (int16_t s : sources) {
        if (s >= 0) {
          colourSource = s;
          break;
        }
      }
    }
    WavTraceInit(t, w, overwrite, colourSource);
    if (WavSelectForm(w) == nullptr) throw RunError(0, "no form");
  } catch (const RunError& e) {
    WindowCloseWithMessage(w, QStringLiteral("WvWinGet"), static_cast<int16_t>(e.number()));
    return 0;
  } catch (const std::exception&) {
    WindowCloseWithMessage(w, QStringLiteral("WvWinGet"), 0);
    return 0;
  }
  return w;
}

}  // namespace zk
