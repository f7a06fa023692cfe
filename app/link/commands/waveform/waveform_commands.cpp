/*
 * Fetches waveforms as binary blocks, uploads them, and knows which sources, waveform numbers and
 * sizes belong to each model. A fetch checks the source, sends "QW" with its number, reads and
 * joins the header and data blocks inside one bracket, and copies the result to the caller's
 * memory block only after the exchange has ended well. Each step looks at the shared link error
 * before the next one goes on. The kind of extra trace is read from the instrument's actual setup
 * instead.
 */
#include "link/commands/waveform/waveform_commands.h"

#include <new>

#include "link/comm/comm_layer.h"
#include "link/comm/exchange_bracket.h"
#include "link/commands/link_run_state.h"
#include "link/commands/setup/setup_commands.h"
#include "link/commands/setup/setup_items.h"
#include "link/exchange/blocks.h"
#include "link/exchange/exchange.h"
#include "link/identity/identity.h"
#include "services/core/binding/zkbase_exports.h"
#include "services/ui/progress/progress.h"

namespace zk {
namespace {

// Indexed by source 0 to 7: source 2 is waveform 11 and source 5 is waveform 22. Sources 8 to 10
// have no entry and share kExtraWaveformNumber.
constexpr int16_t kNumbers[] = {10, 20, 11, 21, 12, 22, 13, 23};
constexpr int16_t kFirstNewGenSource = 4;  // 4 to 7: new generation only
constexpr int16_t kFirstExtraSource = 8;   // 8 to 10: P5x and R3x only
// The setup items that tell of the extra trace.
constexpr int16_t kItemExtraFlagP5x = 36;
constexpr uint8_t kExtraBitP5x = 0x01;
constexpr int16_t kItemExtraFlagNewGen = 35;
constexpr uint8_t kExtraBitNewGen = 0x20;
constexpr int16_t kItemExtraKind = 45;
constexpr int16_t kLastExtraKind = 3;

bool isM4x(InstrumentModel m) { return ModelFamilyOf(m) == ModelFamily::kM4x; }

// The joined bytes into the caller's block, or a new one when it is too
// small; false when no memory could be had.
bool copyToBlock(const ByteArray& joined, uint32_t& block) {
  const auto size = static_cast<uint32_t>(joined.size());
  uint32_t target = block;
  // The zero test must come first, so that MemSize is asked only about a real block.
  if (target == 0 || libzkbase::MemSize(target) < size) target = libzkbase::MemAlloc(size);
  if (target == 0) return false;
  if (libzkbase::GenVbStrToGlobal(target, 0, joined.data(), static_cast<int32_t>(size)) != ZK_OK) {
    // Only a block allocated here is freed; the caller's own block stays valid and still belongs
    // to the caller.
    if (target != block) libzkbase::MemFree(target);
    return false;
  }
  // The old block goes only after the copy succeeded, so a failure further up leaves the caller
  // with the handle it came with.
  if (target != block) libzkbase::MemFree(block);
  block = target;
  return true;
}

// The two blocks after the acknowledge, joined; empty on failure.
ByteArray readWaveformBinary(int16_t source, InstrumentModel model, int16_t& extra) {
  const ByteArray header = InstrReadBlock(source, kBlockHeader);
  // A block comes with its flag byte, or with an error.
  if (CommCheckError() == kLinkOk && header.empty()) CommSetError(kLinkFormat);
  if (CommCheckError() != kLinkOk) return {};
  // The flag byte is dropped, so the joined bytes start with the header's 2-byte length. The test
  // for an empty header above is what makes begin() + 1 valid.
  ByteArray joined(header.begin() + 1, header.end());
  if (!InstrExpectByte(',')) return {};
  // Behind the two length bytes, index 2 is the first byte of the header's content. A shorter
  // header leaves `extra` as the caller set it.
  if (InstrIsNewGeneration(model) && joined.size() > 2) extra = joined[2];
  const ByteArray data = InstrReadBlock(source, isM4x(model) ? kBlockData : kBlockDataWide);
  if (CommCheckError() == kLinkChecksum) {
    // A spoilt data block is a checksum error when the reply still ends as
    // it should, and a format error when more follows.
    LinkState& s = linkState();
    // The checksum error is set aside while the end of the reply is tested; the next line always
    // puts an error back, so the spoilt data cannot pass as good.
    s.linkError = kLinkOk;
    const bool ended = InstrExpectByte(kCr);
    s.linkError = ended && !CommDrainInputSlow() ? kLinkChecksum : kLinkFormat;
    return {};
  }
  if (CommCheckError() == kLinkOk && data.empty()) CommSetError(kLinkFormat);
  if (CommCheckError() != kLinkOk) return {};
  joined.insert(joined.end(), data.begin() + 1, data.end());
  if (!InstrExpectByte(kCr)) return {};
  return joined;
}

}  // namespace

int16_t InstrCheckSource(InstrumentModel model, int16_t source) {
  const ModelFamily family = ModelFamilyOf(model);
  if (source < 0 || source > kLastWaveformSource || family == ModelFamily::kOlder) return kSourceNotOnModel;
  // The tests run from the highest sources down, so each needs only its lower bound. Sources 0 to
  // 3 are left for the end and exist on every model that passed the first test.
  if (source >= kFirstExtraSource) return family == ModelFamily::kM4x ? kSourceNotOnModel : 0;
  if (source >= kFirstNewGenSource) return InstrIsNewGeneration(model) ? 0 : kSourceNotOnModel;
  return 0;
}

int16_t InstrWaveformNumber(InstrumentModel model, int16_t source) {
  if (source < 0 || source > kLastWaveformSource) return 0;
  if (source < kFirstNewGenSource) return kNumbers[source];
  // Only the M4x is sorted out here. A first-generation P5x still gets a number for sources 4 to
  // 7, so InstrCheckSource has to be asked first, as InstrQueryWaveform does.
  if (isM4x(model)) return 0;
  return source < kFirstExtraSource ? kNumbers[source] : kExtraWaveformNumber;
}

int32_t InstrWaveformSizes(InstrumentModel model, int16_t source, int16_t part, bool replaySelected) {
  int32_t header = 42;
  int32_t data = 21000;
  if (isM4x(model)) {
    header = 30;
    data = source == 0 || source == 1 ? 512 : 2048;
  } else if (InstrIsP5xFirstGen(model)) {
    // The sources not named here keep 21000 data bytes, whether or not a replay frame is selected.
    const bool live = source == 0 || source == 1 || source >= kFirstExtraSource;
    if (live) data = replaySelected ? 512 : 54000;
  } else {
    // Sources 4 to 7 count as live here, unlike above: source 5 without replay gives 42 + 54000 =
    // 54042 for both parts.
    const bool live = source == 0 || source == 1 || source >= kFirstNewGenSource;
    if (live) data = replaySelected ? 1200 : 54000;
  }
  switch (part) {
    case kSizeHeader:
      return header;
    case kSizeData:
      return data;
    case kSizeBoth:
      return header + data;
    default:
      return 0;
  }
}

uint32_t InstrQueryWaveform(int16_t source, uint32_t& block, int16_t& extra) {
  extra = 0;
  const InstrumentModel model = linkState().model;
  LinkState& s = linkState();
  // An unknown source is refused before the bracket begins, so nothing is sent for it.
  if (const int16_t check = InstrCheckSource(model, source); check != 0) {
    CommRecordError(check);
    return 0;
  }
  ExchangeBracket exchange;
  if (!exchange.begun()) return 0;
  const QString text = QStringLiteral("QW") + QString::number(InstrWaveformNumber(model, source));
  InstrQuery(text, false, s.longTimeout);
  int16_t gotExtra = 0;
  ByteArray joined;
  if (CommCheckError() == kLinkOk) joined = readWaveformBinary(source, model, gotExtra);
  // The bracket ends before the copy, so the exception for missing memory is thrown with the
  // exchange already closed.
  exchange.end();
  if (CommCheckError() != kLinkOk) return 0;
  // A failed allocation is no instrument error; the procedure that runs the
  // transfer reports it.
  if (!copyToBlock(joined, block)) throw std::bad_alloc();
  extra = gotExtra;
  return block;
}

int16_t InstrQueryExtraTraceKind() {
  const InstrumentModel model = linkState().model;
  if (!IsP5xOrR3x(model)) return 0;
  ProgrAdjEstim(InstrSetupSize(model));
  ByteArray setup;
  if (InstrQuerySetup(setup, 0, false) != kLinkOk) return 0;
  const bool newGeneration = InstrIsNewGeneration(model);
  // The flag sits in item 35, bit 0x20, for the new generation and in item 36, bit 0x01, for the
  // others. It only tells that there is an extra trace; item 45 tells which.
  const ByteArray flags = InstrSetupItem(setup, newGeneration ? kItemExtraFlagNewGen : kItemExtraFlagP5x);
  const uint8_t bit = newGeneration ? kExtraBitNewGen : kExtraBitP5x;
  if (flags.empty() || (flags[0] & bit) == 0) return 0;
  const int16_t kind = GeneralBytesAt(InstrSetupItem(setup, kItemExtraKind), 0);
  return kind >= 1 && kind <= kLastExtraKind ? kind : int16_t{0};
}

LinkError InstrProgramWaveform(ByteArray& data, int16_t memory) {
  ExchangeBracket exchange;
  if (!exchange.begun()) return exchange.refusal();
  // The block's length is 16 bits: more would send a corrupt block.
  if (data.size() > std::size_t(kMaxUploadData)) {
    CommSetError(kLinkFormat);
    exchange.end();
    return CommCheckError();
  }
  const LinkState& s = linkState();
  // Switched on after the size test, whose early return would otherwise skip the switching off
  // below. A refused "PW" still reaches that line.
  CommSetXonXoff(1);
  InstrSendCommand(QStringLiteral("PW %1,v").arg(memory), s.shortTimeout);
  if (CommCheckError() == kLinkOk) {
    // Flag, then the length with its high byte first: 300 data bytes give 0x01 and 0x2C.
    ByteArray built{static_cast<uint8_t>(kBlockData), static_cast<uint8_t>(data.size() >> 8),
                    static_cast<uint8_t>(data.size() & 0xFF)};
    // The checksum covers the data bytes alone, not flag or length, and keeps the low 8 bits: a
    // sum of 300 is sent as 44.
    unsigned sum = 0;
    for (uint8_t b : data) sum += b;
    built.insert(built.end(), data.begin(), data.end());
    built.push_back(static_cast<uint8_t>(sum & 0xFF));
    // From here on `data` is the built block even if the sending below fails, so a repeat must
    // start from the raw bytes or it would wrap the block twice.
    data = built;
    ByteArray text{'#', '0'};
    text.insert(text.end(), built.begin(), built.end());
    InstrSendCommand(text, s.mediumTimeout);
  }
  CommSetXonXoff(0);
  exchange.end();
  return CommCheckError();
}

}  // namespace zk
