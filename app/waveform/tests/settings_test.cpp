// The section "Waveform" of the settings file: its defaults when missing,
// switches that read on only as 1, colours out of range falling back, and a
// round trip of every key in its order.
#include <QFile>
#include <QTemporaryDir>

#include "waveform/data/waveform_defaults.h"
#include "waveform/data/window_colours.h"
#include "waveform/tests/waveform_fixture.h"

namespace {

using namespace zk;
using namespace zk::testing;

// Gives each test a settings file of its own in a temporary folder, on top of the fresh defaults
// that the base fixture sets.
class WaveformSettings : public WaveformTest {
 protected:
  // Replaces the whole file and hands back its path, so that the call can stand inside WavIniRead.
  // The file object closes on return, which puts the text on disk before the reader opens it.
  QString write(const QByteArray& text) {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    return path;
  }
  QTemporaryDir dir;
  // Built from dir, so it must stay declared after it.
  QString path = dir.filePath(QStringLiteral("zkdesk.ini"));
};

TEST_F(WaveformSettings, AMissingSectionGivesTheDefaults) {
  WavIniRead(write("[Other]\nA=1\n"));
  const WaveformDefaults& d = waveformDefaults();
  EXPECT_TRUE(d.viewDb && d.viewCursors && d.showXGrid && d.showYGrid && d.showXTics && d.showYTics);
  EXPECT_FALSE(d.allYScales || d.singleCurve || d.vertYLabel);
  EXPECT_EQ(d.colBg, 0xFFFFFF);
  EXPECT_EQ(d.colWv, (std::array<int32_t, 4>{0x0000FF, 0xFF0000, 0x00FF00, 0}));
  EXPECT_EQ(d.colWvP, (std::array<int32_t, 2>{0x008000, 0x008000}));
  EXPECT_EQ(d.colGrid, 0xC0C0C0);
  EXPECT_EQ(d.colCursor, (std::array<int32_t, 2>{0x0000FF, 0x0000FF}));
}

TEST_F(WaveformSettings, SwitchesAreOnOnlyAsOneAndColoursFallBack) {
  // ViewDb is on by default, so reading it as off shows that 2 counts as off rather than as
  // missing. 16777216 is one above 0xFFFFFF and gives the default background, while -5 is kept for
  // the text colour.
  WavIniRead(write("[Waveform]\nViewDb=2\nViewAllYscales=1\nColBg=16777216\nColText=-5\nColGrid=255\n"));
  const WaveformDefaults& d = waveformDefaults();
  EXPECT_FALSE(d.viewDb);
  EXPECT_TRUE(d.allYScales);
  EXPECT_EQ(d.colBg, 0xFFFFFF);
  EXPECT_EQ(d.colText, -5);
  EXPECT_EQ(d.colGrid, 255);
}

TEST_F(WaveformSettings, ColoursAndSwitchesSurviveARoundTrip) {
  const int16_t w = openWindow();
  addTrace(w, rampTrace(20), InstrumentModel::kP59C, 0);
  addTrace(w, rampTrace(20), InstrumentModel::kP59C, 1);
  WavSetColor(0x112233, w, 2, false);  // the second trace: ColWv2
  WavSetColor(0x445566, w, 8, false);  // cursor 2
  WavSetColor(0x778899, w, 0, false);
  WaveformDefaults& d = waveformDefaults();
  d.singleCurve = true;
  d.showYTics = false;
  // A copy, since d refers to the shared defaults that are reset and read again below.
  const WaveformDefaults written = d;
  WavIniWrite(path);
  // Back to the defaults first, so that the values checked next can only come from the file.
  d = WaveformDefaults();
  WavIniRead(path);
  EXPECT_EQ(d.colWv, written.colWv);
  EXPECT_EQ(d.colWv[1], 0x112233);
  EXPECT_EQ(d.colCursor[1], 0x445566);
  EXPECT_EQ(d.colBg, 0x778899);
  EXPECT_TRUE(d.singleCurve);
  EXPECT_FALSE(d.showYTics);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray text = f.readAll();
  EXPECT_LT(text.indexOf("ViewDb"), text.indexOf("ColBg"));
  EXPECT_LT(text.indexOf("ColC2"), text.indexOf("VertYlabel"));
  // Colour 3 of a window with two traces sets nothing.
  WavSetColor(0x010101, w, 3, false);
  // Two traces use colours 1 and 2, so number 3 has no trace here and the stored default stays.
  EXPECT_EQ(d.colWv[2], written.colWv[2]);
}

}  // namespace
