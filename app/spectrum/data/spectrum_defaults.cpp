/*
 * Holds one shared SpDefaults object and moves it to and from the "Spectrum" section of a settings
 * file. The constructor gives the built-in values, FftIniRead replaces those the file covers, and
 * FftIniWrite stores the same keys again. Cursor positions, title modes and the user's fundamental
 * have no key, so they live for the run alone.
 */
#include "spectrum/data/spectrum_defaults.h"

#include "services/core/settings/ini_file.h"

namespace zk::spectrum {
namespace {

constexpr const char* kSection = "Spectrum";
// Colours are written 0xBBGGRR if read as Windows colour values; both constants here also serve as
// the fallback when the file has no entry.
constexpr int32_t kBarColour = 0xFF0000;
constexpr int32_t kCursorColour = 0x0000FF;
constexpr const char* kCursorKeys[2] = {"ColC1", "ColC2"};

// A scale kind outside its closed set would later pick a maximum and a unit
// text by index; such a stored value reads as the default.
int16_t readChoice(const QString& path, const char* key, int16_t highest, int16_t fallback) {
  // With highest 1 and fallback 1, as for "Type", a stored 0 or 1 is kept, while 2 or -1 becomes
  // 1.
  const int16_t value = settings::IniReadInt(path, kSection, key, fallback);
  return value >= 0 && value <= highest ? value : fallback;
}

}  // namespace

SpDefaults::SpDefaults() {
  settings.yScale = SP_Y_SCALE_PERCENT;
  settings.xScale = SP_X_SCALE_FREQUENCY;
  settings.barType = 1;
  settings.barColour = kBarColour;
  for (SpCursor& entry : cursor) {
    // A bar of -1 marks a cursor without a position, since 0 is a real line, the mean.
    entry.bar = -1;
    entry.colour = kCursorColour;
  }
}

SpDefaults& spectrumDefaults() {
  static SpDefaults defaults;
  return defaults;
}

// Clears the cursor positions, title modes, Y maxima and fundamental. Scale kinds, ranges, colours
// and switches keep their present values, so on a changed object this is not a return to the
// constructor's state.
void FftResetDefaults() {
  SpDefaults& d = spectrumDefaults();
  for (SpCursor& cursor : d.cursor) cursor.bar = -1;
  d.settings.yTitleMode = 0;
  d.settings.xTitleMode = 0;
  d.settings.yMaxAmpl = 0;
  d.settings.yMaxRms = 0;
  d.settings.yMaxDb = 0;
  d.settings.yMaxPerc = 0;
  d.settings.userFundamental = 0;
}

void FftIniRead(const QString& path) {
  using namespace settings;
  SpDefaults& d = spectrumDefaults();
  SpSettings& s = d.settings;
  d.dataBlock = IniReadBool(path, kSection, "ViewDb", true);
  d.viewDescr = IniReadBool(path, kSection, "ViewDescr", false);
  d.cursors = IniReadBool(path, kSection, "ViewCursors", true);
  // The third argument is the highest value accepted, so SP_Y_SCALE_AMPLITUDE has to stay the last
  // of the Y scale kinds; one added above it would be read back as percent.
  s.yScale = readChoice(path, "Yscale", SP_Y_SCALE_AMPLITUDE, SP_Y_SCALE_PERCENT);
  s.yMaxAmpl = IniReadDouble(path, kSection, "YmaxV", 0);
  s.yMaxRms = IniReadDouble(path, kSection, "YmaxVrms", 0);
  s.yMaxDb = IniReadDouble(path, kSection, "YmaxDb", 0);
  s.yMaxPerc = IniReadDouble(path, kSection, "YmaxPerc", 0);
  s.xScale = readChoice(path, "Xscale", SP_X_SCALE_FREQUENCY, SP_X_SCALE_FREQUENCY);
  // Unlike the frequency range and the maxima, which FftInitSettings sets to 0, this bar range
  // reaches a new window as it was read.
  s.firstBar = IniReadLong(path, kSection, "FirstBar", 0);
  s.lastBar = IniReadLong(path, kSection, "LastBar", 0);
  s.firstFreq = IniReadDouble(path, kSection, "FirstFreq", 0);
  s.lastFreq = IniReadDouble(path, kSection, "LastFreq", 0);
  s.barType = readChoice(path, "Type", 1, 1);
  d.showXGrid = IniReadBool(path, kSection, "ShowXGrid", false);
  d.showYGrid = IniReadBool(path, kSection, "ShowYGrid", true);
  d.colBg = IniReadColor(path, kSection, "ColBg", 0xFFFFFF);
  s.barColour = IniReadColor(path, kSection, "ColFreq", kBarColour);
  d.colText = IniReadColor(path, kSection, "ColText", 0x000000);
  d.colGrid = IniReadColor(path, kSection, "ColGrid", 0xC0C0C0);
  for (int i = 0; i < 2; ++i)
    d.cursor[i].colour = IniReadColor(path, kSection, kCursorKeys[i], kCursorColour);
  // Kept as -1 or 0 in the settings but as a bool in the file; FftIniWrite turns it back with !=
  // 0.
  s.vertYLabel = IniReadBool(path, kSection, "VertYlabel", false) ? -1 : 0;
}

// Keys and value types must match those in FftIniRead, or a value would come back as its fallback
// at the next start.
void FftIniWrite(const QString& path) {
  using namespace settings;
  const SpDefaults& d = spectrumDefaults();
  const SpSettings& s = d.settings;
  IniWriteBool(path, kSection, "ViewDb", d.dataBlock);
  IniWriteBool(path, kSection, "ViewDescr", d.viewDescr);
  IniWriteBool(path, kSection, "ViewCursors", d.cursors);
  IniWriteInt(path, kSection, "Yscale", s.yScale);
  IniWriteDouble(path, kSection, "YmaxV", s.yMaxAmpl);
  IniWriteDouble(path, kSection, "YmaxVrms", s.yMaxRms);
  IniWriteDouble(path, kSection, "YmaxDb", s.yMaxDb);
  IniWriteDouble(path, kSection, "YmaxPerc", s.yMaxPerc);
  IniWriteInt(path, kSection, "Xscale", s.xScale);
  IniWriteLong(path, kSection, "FirstBar", s.firstBar);
  IniWriteLong(path, kSection, "LastBar", s.lastBar);
  IniWriteDouble(path, kSection, "FirstFreq", s.firstFreq);
  IniWriteDouble(path, kSection, "LastFreq", s.lastFreq);
  IniWriteInt(path, kSection, "Type", s.barType);
  IniWriteBool(path, kSection, "ShowXGrid", d.showXGrid);
  IniWriteBool(path, kSection, "ShowYGrid", d.showYGrid);
  IniWriteColor(path, kSection, "ColBg", d.colBg);
  IniWriteColor(path, kSection, "ColFreq", s.barColour);
  IniWriteColor(path, kSection, "ColText", d.colText);
  IniWriteColor(path, kSection, "ColGrid", d.colGrid);
  for (int i = 0; i < 2; ++i) IniWriteColor(path, kSection, kCursorKeys[i], d.cursor[i].colour);
  IniWriteBool(path, kSection, "VertYlabel", s.vertYLabel != 0);
}

}  // namespace zk::spectrum
