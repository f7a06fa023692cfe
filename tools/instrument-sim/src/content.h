// What a simulated instrument holds and hands out: its mode and replay
// memory, setups by memory, screens in each form, waveforms by number built
// from a trace a test chooses, meter readings, and the uploads it received.
// The builders lay the bytes out as the instrument does.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace zk::sim {

// The families of the model codes, the one place the simulator tells them:
// the M4x (7, 8, 10), the first P5x generation (16 to 18) and the new
// generation (19 to 27: the P5x B and C variants, the P59 TOMO and the R3x,
// 26 and 27).
bool isM4xModel(int16_t model);
bool isR3xModel(int16_t model);
bool isNewGenerationModel(int16_t model);

// A number as the instrument sends it: a signed 16-bit mantissa and a
// signed decimal exponent.
struct InstrumentNumber {
  int16_t mantissa = 0;
  int8_t exponent = 0;
};

// One waveform: its scaling, date and sample values.
struct Trace {
  uint8_t yUnit = 1;  // unit codes of the instrument's table
  uint8_t xUnit = 7;
  uint8_t mode = 0;              // the M4x header's mode byte
  InstrumentNumber yZero{0, 0};  // Y of raw value 0
  InstrumentNumber xStart{0, 0};
  InstrumentNumber yPerLevel{4, -2};
  InstrumentNumber xPerPoint{1, -5};
  std::string stamp = "20261214103000";  // YYYYMMDDhhmmss
  // The longer header of the P5x and R3x only.
  uint8_t extra = 0;  // its first byte
  uint16_t yDivs = 8;
  uint16_t xDivs = 10;
  InstrumentNumber yPerDiv{5, -1};
  InstrumentNumber xPerDiv{1, -3};
  uint8_t yStepKind = 1;
  uint8_t xStepKind = 3;
  InstrumentNumber yRef{-2, 0};
  InstrumentNumber xLeft{0, 0};
  // The samples: the format byte (bit 7 signed, low bits bytes a value,
  // 0x40 two values a point), the three special codes and the raw values.
  uint8_t format = 0x81;
  int32_t over = 127;
  int32_t under = -128;
  int32_t notMeasured = -127;
  std::vector<int32_t> values;
};

// A sine of `points` one-byte signed values over about four periods, all
// within the input's range.
Trace sineTrace(int points);
// The trace with an overload, an underload and a point not measured at
// points 5, 6 and 7, as an input beyond its range shows them.
Trace withSpecialSamples(Trace trace);

// The header block's data: 31 bytes for the M4x, else 47.
std::string traceHeader(const Trace& trace, bool m4x);
// The data block's data: format, codes, point count and values.
std::string traceSamples(const Trace& trace);

using SetupItems = std::vector<std::pair<uint8_t, std::string>>;

// The setup items that tell of the extra trace: its flag on the new
// generation (bit 0x20) and on the first (bit 0x01), and its kind.
inline constexpr uint8_t kItemExtraNewGen = 35;
inline constexpr uint8_t kItemExtraFirstGen = 36;
inline constexpr uint8_t kItemExtraKind = 45;

// The actual setup of a model: a name with its date and time lines, the
// date order, the meter items and the extra-trace items, the extra trace
// off.
SetupItems defaultSetup(int16_t model);

// Screens in each form: a printer bit-image stream of 30 lines of 240
// columns, a compressed two-colour screen (or three-colour, with a grey
// field), a palette PNG and a run-length image, all of the same test
// picture.
std::string printerScreen();
std::string compressedScreen(bool threeColours = false);
std::string pngScreen();
std::string runLengthScreen();

// What an upload brought: the command that announced it and the bytes
// ("#0" up to the last checksum, without the final CR).
struct Upload {
  std::string command;
  std::string bytes;
};

struct Content {
  int32_t modeReply = 1;  // what "QI 50" answers
  // What "RP" answers: the frames held and the current one; "RP n" selects
  // a frame held (0 to 1 - frames, at most 100).
  std::pair<int, int> replay{12, 3};
  std::map<int, SetupItems> setups;  // by memory; 0 the actual setup
  std::map<int, Trace> waveforms;    // by waveform number
  std::string screens[4];            // printer, compressed, PNG, run-length
  // Stored screens hold the actual screen's picture; these registers are
  // empty ("VS" and "QP" refuse them with 2).
  std::set<int> emptyScreens;
  // The actual screen is refused in the compressed form (as a P5x does
  // whose display cannot give it), so only its printer dump comes.
  bool refuseCompressedActual = false;
  // Set: a memory's setup asked for directly ("QS n") is refused with 1 (a
  // syntax error) as an instrument that cannot send it so refuses it; only
  // an M4x from firmware 2.0 on sends it. Unset, every model sends it.
  bool directSetupRule = false;
  std::size_t screenBlockSize = 1000;  // data bytes of one screen block
  std::string readings;                // the "QM" line
  std::map<int, std::string> reading;  // "QM<id>" lines
  std::vector<Upload> uploads;
};

// The content of a model: its setup, waveforms of every number it has,
// screens and readings, every value measured and within range.
Content defaultContent(int16_t model);

// Every waveform with its special samples, and the readings by id in turn
// an overload, a negative overload and a value not measured.
void putSpecialValues(Content& content);
// Every setup held shows the extra trace (of kind 2), so that a read of
// input A on a P5x or R3x also brings it; an M4x has none.
void putExtraTrace(Content& content, int16_t model);

}  // namespace zk::sim
