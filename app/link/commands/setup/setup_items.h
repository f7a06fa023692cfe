// Reading and changing a kept setup: the reply of "QS" from "#0" up to the
// last item's checksum, a chain of items of a marker (0x20 more follow, 0xA0
// the last), an id, a 16-bit big-endian length, the data and a checksum.
// Setups also come from files, so every item is read only inside the bytes
// the setup holds: an item that runs past the end, or a chain that does,
// ends the walk.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

#include "services/core/general/bytes.h"
#include "services/core/instrument/instrument_model.h"

namespace zk {

// Items the link itself reads.
inline constexpr int16_t kItemName = 130;       // name text (R3x: an 8-byte time first)
inline constexpr int16_t kItemDateOrder = 131;  // byte 0: 0 day first, 1 month first
// The R3x time in front of the name text.
inline constexpr int32_t kR3xTimeBytes = 8;
// Where the first item of a setup starts, behind "#0".
inline constexpr int32_t kSetupFirstItem = 2;
// Setup memories 0 (the actual setup) to 40, and the entries of the send list.
inline constexpr int kSetupMemories = 41;
inline constexpr int kSetupSendEntries = 24;

// The offset of the item's block (its marker) and its data length; -1 when
// the setup holds no such item whole.
int32_t InstrSetupFindItem(const ByteArray& setup, int16_t id, int32_t& length);
// The item's data; empty when the item is absent or empty.
ByteArray InstrSetupItem(const ByteArray& setup, int16_t id);
// The item's data after its first 8 bytes.
ByteArray InstrSetupItemTail(const ByteArray& setup, int16_t id);
// The first 8 data bytes of the name item (the R3x time); empty when absent.
ByteArray InstrSetupItem130Head(const ByteArray& setup);

// The name text of the setup of `model`: the NUL-separated name lines, then
// a date line and a time line, with only NUL and printable letters, digits
// and signs kept. `found` tells whether the setup has a name item.
QString InstrSetupName(const ByteArray& setup, InstrumentModel model, bool& found);
// The date of the setup, a day number: from the name's date and time lines
// (item 131 tells their order), the R3x time, else the present time.
double InstrSetupDate(const ByteArray& setup, InstrumentModel model);
// The item's first 8 data bytes as little-endian seconds since 1995-01-01;
// 0 when they give no date.
double InstrSetupTimeR3x(const ByteArray& setup, int16_t id);

// The setup with the item's data replaced by the text (and its checksum);
// a copy of the setup when the item is absent or the new data would not fit
// the 16-bit length. The Keep form puts `lead` in front of the text.
ByteArray InstrSetupReplaceText(const ByteArray& setup, int16_t id, const QString& text);
ByteArray InstrSetupReplaceTextKeep(const ByteArray& setup, int16_t id, const QString& text,
                                    const ByteArray& lead);
// The name lines the user edited followed by the setup's own remaining lines
// (date and time), each ended by NUL; empty when the setup has no name.
QString InstrSetupMergeName(const ByteArray& setup, InstrumentModel model, const QString& name);
QString InstrSetupMergeName2(const ByteArray& setup, InstrumentModel model, const QString& name);
// The setup with its name text replaced by the merged name.
ByteArray InstrSetupWithName(const ByteArray& setup, InstrumentModel model, const QString& name);

// Expected bytes of one setup of the model, for the progress bar.
int16_t InstrSetupSize(InstrumentModel model);
// Over the chosen memories 0 to 40.
int32_t InstrSetupsTotalSize(InstrumentModel model, const std::array<bool, kSetupMemories>& chosen);
// One entry of the setup documents' send list: a window and whether it is chosen.
struct SetupSendEntry {
  int16_t window = 0;
  bool chosen = false;
};
// The setup bytes of the chosen entries' documents, `bytesOf` giving the
// bytes of a window's document.
int32_t InstrSetupDocsBytes(const std::array<SetupSendEntry, kSetupSendEntries>& sendList,
                            const std::function<int32_t(int16_t window)>& bytesOf);

// What the link needs of the setup documents' name rules.
// Name lines in front of the date line: 6 for M41 and M42, 1 for M43 and
// R3x, 4 for the new-generation P5x, 0 for the others.
int16_t SetNameLines(InstrumentModel model);
// Field n (from 1) of the text split at the separator; beyond the last
// field, and for n of 0 or below, the last. A CR separator also skips the
// character after it.
QString SetSplitField(int16_t n, const QString& text, QChar separator);
// Only NUL and the characters of codes 32 to 90 and 97 to 122.
QString SetFilterName(const QString& text);
// "Active Setup" for memory 0, else the numbered caption.
QString SetMemoryCaption(int16_t memory);

}  // namespace zk
