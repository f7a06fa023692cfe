// Result codes and the fixed numbers of the curve file layout.
#pragma once

#include <cstddef>
#include <cstdint>

#include "zktrace.h"

namespace zk::curve {

constexpr int16_t kOk = CUR_OK;
constexpr int16_t kErrOpen = CUR_ERR_OPEN;
constexpr int16_t kErrState = CUR_ERR_STATE;
constexpr int16_t kErrRead = CUR_ERR_READ;
constexpr int16_t kErrWrite = CUR_ERR_WRITE;
constexpr int16_t kErrDiskFull = CUR_ERR_DISK_FULL;
constexpr int16_t kErrWorkMemory = CUR_ERR_WORK_MEMORY;
constexpr int16_t kErrStructure = CUR_ERR_STRUCTURE;
constexpr int16_t kErrVersion = CUR_ERR_VERSION;
constexpr int16_t kErrWidth = CUR_ERR_WIDTH;
constexpr int16_t kErrTooManyPoints = CUR_ERR_TOO_MANY_POINTS;
constexpr int16_t kErrArrayMemory = CUR_ERR_ARRAY_MEMORY;
constexpr int16_t kErrColourTable = CUR_ERR_COLOUR_TABLE;
constexpr int16_t kErrKind = CUR_ERR_KIND;

// Header and link table.
constexpr char kMagic[4] = {'C', 'U', 'R', '_'};
constexpr double kFormatWritten = 10.0;
constexpr double kLowestReaderWritten = 9.0;
constexpr double kNewestReadable = 9.0;  // the highest "lowest reader version" this library meets
constexpr uint32_t kHeaderSize = 44;
constexpr uint32_t kDirectoryLinkAt = 20;
constexpr uint32_t kFileInfoLinkAt = 28;
constexpr uint32_t kColourTableLinkAt = 32;
constexpr uint32_t kWindowTableLinkAt = 36;
constexpr uint32_t kCurveTableLinkAt = 40;

// Tables: a u16 count, then fixed entries.
constexpr uint32_t kWindowEntrySize = 6;
constexpr uint32_t kCurveEntrySize = 16;
constexpr uint32_t kDirectoryEntrySize = 18;
constexpr uint32_t kNameWidth = 12;
constexpr uint32_t kColourEntrySize = 12;
constexpr int32_t kBuiltInColours = 16;

// Record kinds.
constexpr uint32_t kWaveform1 = 1, kWaveform2 = 2, kWaveform3 = 8;
constexpr uint32_t kSpectrum1 = 4, kSpectrum2 = 6, kSpectrum3 = 12;

// View kinds, dimension codes and the record block.
constexpr uint16_t kViewX = 1, kViewY = 2;
constexpr uint16_t kDimensionX = 1;
constexpr uint16_t kDimensionCurve[3] = {2, 4, 8};
constexpr uint32_t kDimensionListAt = 58;
constexpr uint16_t kRecordFormat = 1;
constexpr uint16_t kArrayFormat = 1;
constexpr uint16_t kElementWidth = 4;
constexpr uint16_t kDisplayFlag4 = 0x400, kDisplayFlag8 = 0x800, kDisplayFlag16 = 0x1000;
constexpr uint16_t kAllPointsCode = 21, kSomePointsCode = 10;

// u32 reserved, two u16 values and the switch byte.
constexpr std::size_t kGridBlockSize = 9;
constexpr uint16_t kListCount = 2;  // grid list, cursor list, curve view block
constexpr int32_t kMaxPoints = CUR_MAX_POINTS;
constexpr int32_t kMaxRecords = CUR_MAX_RECORDS;
constexpr int16_t kSourceFromFile = CUR_SOURCE_FROM_FILE;
constexpr int16_t kPrefixNotSet = 32767;
constexpr double kCursorNotPlaced = -1e20;
constexpr int32_t kOldCursorNotPlaced = static_cast<int32_t>(0x80000001u);
constexpr std::size_t kMaxTextWritten = 255;
constexpr std::size_t kMaxTitleRead = 255;
constexpr std::size_t kMaxDescriptionLine = 256;
constexpr int kDescriptionLines = WINDOW_DESCRIPTION_LINES;
constexpr char kProducer[] = "Zenkora";
constexpr uint32_t kProducerWidth = 16;
constexpr int16_t kTrue = -1;
constexpr int16_t kFalse = 0;
constexpr int16_t kMaxTraceId = 100;

}  // namespace zk::curve
