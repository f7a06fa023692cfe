/*
 * Holds the settings that new waveform windows and traces start from, in one object shared by the
 * whole program. WavIniRead fills its switches and colours from an ini file and WavIniWrite stores
 * them under the same keys. Scales, cursor positions and fonts aren't part of that exchange.
 * WavDefaultTraceColour picks a trace's colour from the same object.
 */
#include "waveform/data/waveform_defaults.h"

#include "services/core/events/program_events.h"
#include "services/core/settings/ini_file.h"
#include "waveform/data/waveform_store.h"

namespace zk {
namespace {

constexpr const char* kSection = "Waveform";
constexpr float kDefaultFontSize = 8.25F;

}  // namespace

WaveformDefaults::WaveformDefaults() {
  for (WaveformFontDefault& f : fonts) f = {QStringLiteral("MS Sans Serif"), kDefaultFontSize};
}

// Built on the first call; callers get a reference, so a change made through it shows everywhere.
WaveformDefaults& waveformDefaults() {
  static WaveformDefaults d;
  return d;
}

void WavIniRead(const QString& path) {
  using namespace settings;
  WaveformDefaults& d = waveformDefaults();
  // Supplies the fallback for each key. Falling back on the shared object instead would let values
  // from an earlier read survive a key that is absent.
  const WaveformDefaults fresh;
  // The member pointer picks the same field in both objects, so a switch can't be paired with
  // another one's default.
  auto sw = [&](const char* key, bool WaveformDefaults::*field) {
    d.*field = IniReadBool(path, kSection, key, fresh.*field);
  };
  auto colour = [&](const char* key, int32_t& field, int32_t def) {
    field = IniReadColor(path, kSection, key, def);
  };
  sw("ViewDb", &WaveformDefaults::viewDb);
  sw("ViewDescr", &WaveformDefaults::viewDescr);
  sw("ViewCursors", &WaveformDefaults::viewCursors);
  sw("ViewAllYscales", &WaveformDefaults::allYScales);
  sw("ViewSingleCurve", &WaveformDefaults::singleCurve);
  sw("ShowXGrid", &WaveformDefaults::showXGrid);
  sw("ShowXTics", &WaveformDefaults::showXTics);
  sw("ShowYGrid", &WaveformDefaults::showYGrid);
  sw("ShowYTics", &WaveformDefaults::showYTics);
  colour("ColBg", d.colBg, fresh.colBg);
  colour("ColWv1", d.colWv[0], fresh.colWv[0]);
  colour("ColWv2", d.colWv[1], fresh.colWv[1]);
  colour("ColWv3", d.colWv[2], fresh.colWv[2]);
  colour("ColWv4", d.colWv[3], fresh.colWv[3]);
  colour("ColWvP1", d.colWvP[0], fresh.colWvP[0]);
  colour("ColWvP2", d.colWvP[1], fresh.colWvP[1]);
  colour("ColText", d.colText, fresh.colText);
  colour("ColGrid", d.colGrid, fresh.colGrid);
  for (int c = 0; c < 2; ++c) {
    // A named array, so the pointer passed on stays valid during the call; the keys are ColC1 and
    // ColC2.
    const QByteArray key = "ColC" + QByteArray::number(c + 1);
    colour(key.constData(), d.colCursor[static_cast<size_t>(c)], fresh.colCursor[static_cast<size_t>(c)]);
  }
  sw("VertYlabel", &WaveformDefaults::vertYLabel);
}

// Each key must match the one in WavIniRead, or the stored setting won't be found again.
void WavIniWrite(const QString& path) {
  using namespace settings;
  const WaveformDefaults& d = waveformDefaults();
  auto sw = [&](const char* key, bool on) { IniWriteBool(path, kSection, key, on); };
  auto colour = [&](const char* key, int32_t value) { IniWriteColor(path, kSection, key, value); };
  sw("ViewDb", d.viewDb);
  sw("ViewDescr", d.viewDescr);
  sw("ViewCursors", d.viewCursors);
  sw("ViewAllYscales", d.allYScales);
  sw("ViewSingleCurve", d.singleCurve);
  sw("ShowXGrid", d.showXGrid);
  sw("ShowXTics", d.showXTics);
  sw("ShowYGrid", d.showYGrid);
  sw("ShowYTics", d.showYTics);
  colour("ColBg", d.colBg);
  colour("ColWv1", d.colWv[0]);
  colour("ColWv2", d.colWv[1]);
  colour("ColWv3", d.colWv[2]);
  colour("ColWv4", d.colWv[3]);
  colour("ColWvP1", d.colWvP[0]);
  colour("ColWvP2", d.colWvP[1]);
  colour("ColText", d.colText);
  colour("ColGrid", d.colGrid);
  for (int c = 0; c < 2; ++c) {
    const QByteArray key = "ColC" + QByteArray::number(c + 1);
    colour(key.constData(), d.colCursor[static_cast<size_t>(c)]);
  }
  sw("VertYlabel", d.vertYLabel);
}

// Drops only what belongs to particular data; switches, colours and fonts stay. A division of 0
// lets WavTraceNormalize take the record's.
void WavClearViewDefaults() {
  WaveformDefaults& d = waveformDefaults();
  d.cursorX = {kCursorUnset, kCursorUnset};
  d.yPerDiv = d.yCentre = d.xPerDiv = d.xLeft = 0;
  d.xTitleMode = d.yTitleMode = 0;
  d.allPoints = false;
}

// Clears first and signals second, so listeners already see the cleared values.
void WavResetDefaults() {
  WavClearViewDefaults();
  emit programEvents().waveformDefaultsReset();
}

int32_t WavDefaultTraceColour(int16_t colourSource, int16_t traceId) {
  const WaveformDefaults& d = waveformDefaults();
  switch (colourSource) {
    case 0:
      return d.colWv[0];
    case 1:
      return d.colWv[1];
    case 4:
    case 6:
    case 8:
    case 9:
    case 10:
      return d.colWvP[0];
    case 5:
    case 7:
      return d.colWvP[1];
    default:
      // Cycles through four colours by id: traces 1 and 5 both get the first. Adding 4 before the
      // second remainder keeps the index from going negative, as C++ remainders take the
      // dividend's sign: id 0 gives -1, then 3.
      return d.colWv[static_cast<size_t>(((traceId - 1) % 4 + 4) % 4)];
  }
}

}  // namespace zk
