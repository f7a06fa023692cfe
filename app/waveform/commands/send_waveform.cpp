/*
 * Uploads the shown record of the active window to an instrument memory. WavCmdSendWaveform wraps
 * the work in the busy state; WavSendActiveWaveform checks the instrument mode, has zksignal build
 * a block, copies it out as bytes and programs the instrument. Guard objects free the block and
 * end progress and the transfer state, so early returns need no cleanup of their own.
 */
#include "waveform/commands/send_waveform.h"

#include <QString>

#include "link/comm/comm_layer.h"
#include "link/comm/interval.h"
#include "link/comm/line_watch.h"
#include "link/comm/link_state.h"
#include "link/commands/status/status_commands.h"
#include "link/commands/waveform/waveform_commands.h"
#include "link/identity/identity.h"
#include "services/core/binding/zkbase_exports.h"
#include "services/core/binding/zksignal_exports.h"
#include "services/core/texts/lang.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/progress/progress.h"
#include "services/ui/status/ready_state.h"
#include "services/ui/status/run_procedure.h"
#include "waveform/commands/acquisition_hooks.h"
#include "waveform/data/source_names.h"
#include "waveform/data/waveform_store.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

constexpr int16_t kWaveformMode = 0;
constexpr int32_t kNotInScopeMode = 14250;
constexpr int32_t kNoBlock = 14260;
constexpr int32_t kRefusedMemory = 14240;
constexpr int32_t kMemoryName = 15125;
constexpr int32_t kTransferringStatus = 10114;
constexpr int32_t kPauseAfterFailureMs = 100;
// The upload block: flag, three level codes, the point count (big-endian),
// then two bytes a point.
constexpr uint32_t kUploadHeader = 6;

// The bytes of the upload block, exactly as many as it holds; empty when
// the block is shorter than its own count says.
ByteArray uploadBytes(uint32_t block) {
  const uint32_t size = libzkbase::MemSize(block);
  if (size < kUploadHeader) return {};
  ByteArray head(kUploadHeader);
  libzkbase::GenGlobalToVbStr(block, 0, head.data(), static_cast<int32_t>(head.size()));
  // With head[4] = 2 and head[5] = 1 the count is 2 * 256 + 1 = 513 points, so the length is 6 +
  // 1026 = 1032 bytes.
  const uint32_t length = kUploadHeader + 2 * ((uint32_t{head[4]} << 8) | head[5]);
  // A count that runs past the block is turned away before the second copy could read beyond its
  // end.
  if (length > size) return {};
  ByteArray bytes(length);
  libzkbase::GenGlobalToVbStr(block, 0, bytes.data(), static_cast<int32_t>(length));
  return bytes;
}

// The upload block, freed whatever happens.
struct UploadBlock {
  uint32_t handle = 0;
  ~UploadBlock() {
    if (handle != 0) libzkbase::MemFree(handle);
  }
};

// Progress and the transfer state end with the command, however it ends.
struct SendEnd {
  ~SendEnd() {
    ProgressStop();
    acquisitionHooks().stop();
  }
};

}  // namespace

bool WavCanSendWaveform() {
  const int16_t w = WindowActiveGet();
  return InstrIsNewGenFw6() && WavIsWaveformWindow(w) && !WavWindowIsEmpty(w);
}

void WavSendActiveWaveform(int16_t target) {
  const InstrumentModel model = linkState().model;
  const int16_t mode = InstrCurrentMode();
  acquisitionHooks().selectKind(false);
  // Declared before the mode check, so that returning from there also stops progress and the
  // transfer.
  SendEnd end;
  if (mode != kWaveformMode) {
    MsgShowById1(kNotInScopeMode, WavRegSourceName(model, target, 0, false));
    return;
  }
  const WvRecord* rec = WavWindowShownRecord(WindowActiveGet());
  if (rec == nullptr) return;
  UploadBlock block{libzksignal::WvCreateWv(rec)};
  // A zero handle and a block that uploadBytes turns down both end as empty bytes, and so in the
  // same message.
  ByteArray bytes = block.handle != 0 ? uploadBytes(block.handle) : ByteArray{};
  if (bytes.empty()) {
    MsgShowById(kNoBlock);
    return;
  }
  acquisitionHooks().selectKind(true);
  ProgressStart(InstrWaveformSizes(model, 0, kSizeData, true) / 2);
  // The status names source 6 for target 0 and source 7 for target 1.
  StatShowMessageById1(kTransferringStatus,
                       WavRegSourceName(model, static_cast<int16_t>(target + 6), 0, false));
  const LinkError e = InstrProgramWaveform(bytes, target == 0 ? int16_t{13} : int16_t{23});
  StatClearMessage();
  if (e == kLinkOk) return;
  IntervalWait(kPauseAfterFailureMs);
  // A refusal names the memory, with text 15125 for target 0 and 15126 for target 1; other
  // failures are reported as link errors.
  if (e == kLinkRefused) {
    MsgShowById1(kRefusedMemory, LangText(kMemoryName + target));
    return;
  }
  CommSetError(e);
  InstrReportLinkError();
}

void WavCmdSendWaveform(int16_t target) {
  StatSetBusy();
  RunProcedure("WavSendActiveWaveform", [&] { WavSendActiveWaveform(target); });
  StatSetReady();
}

}  // namespace zk
