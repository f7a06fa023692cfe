// Tags, sizes and versions of the sheet file's bytes.
#pragma once

#include <cstdint>

namespace zk::sheet {

constexpr unsigned char kMagic[7] = {'Z', 'K', '.', 'Z', 'K', 'S', 0x1A};
constexpr int32_t kMagicSize = 7;
constexpr int32_t kFirstBlockOfNewFiles = 12;  // magic, tag, u16 length, u16 version
constexpr uint16_t kHeaderRecordLength = 2;
constexpr int16_t kVersionWritten = 4;
constexpr int16_t kLatestVersion = 4;

// Blocks of the file.
constexpr unsigned char kTagFileHeader = 0;
constexpr unsigned char kTagScreen = 16;
constexpr unsigned char kTagStepOver = 17;
constexpr unsigned char kTagPicture = 24;
constexpr unsigned char kTagSetup = 25;
constexpr unsigned char kTagEnd = 0x70;

// Records of a section.
constexpr unsigned char kRecHeader = 32;
constexpr unsigned char kRecBands1 = 48;
constexpr unsigned char kRecBands2 = 49;
constexpr unsigned char kRecHpgl = 50;
constexpr unsigned char kRecPage = 51;
constexpr unsigned char kRecPicture = 56;
constexpr unsigned char kRecSetup = 57;
constexpr unsigned char kRecSettingsV0 = 80;
constexpr unsigned char kRecSizeV0 = 81;
constexpr unsigned char kRecSettings = 82;
constexpr unsigned char kRecDescription = 96;

// Record lengths.
constexpr uint32_t kHeaderLength = 14;    // versions 2 to 4
constexpr uint32_t kHeaderLengthOld = 6;  // versions 0 and 1: no date
constexpr uint32_t kPageHead = 13;        // width, height, colour mode, date
constexpr uint32_t kSettingsV0Length = 88;
constexpr uint32_t kSizeV0Length = 4;
constexpr uint32_t kSettingsLength[5] = {0, 92, 108, 132, 2184};

// Tags that may occur several times in a section, asked for by occurrence.
inline bool counted(unsigned char tag) { return tag == kRecBands1 || tag == kRecBands2 || tag == kRecPage; }

inline bool isBlock(unsigned char tag) {
  return tag == kTagScreen || tag == kTagStepOver || tag == kTagPicture || tag == kTagSetup;
}

// Tag and length field: the length is a u16 in version 0, a u32 after.
inline int32_t frameSize(int16_t version) { return version == 0 ? 3 : 5; }

}  // namespace zk::sheet
