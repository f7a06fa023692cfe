// The cursor box as drawn: every value stands whole in its own column, also
// where a cursor stands beyond the points of a record of three curves and
// each curve reads "Not Measured" while all their samples are valid.
#include "waveform/views/cursor_box.h"
#include "services/core/texts/lang.h"
#include "waveform/data/axis_texts.h"
#include "waveform/data/waveform_text_ids.h"
#include "waveform/tests/paint_fixture.h"
#include "waveform/views/cursors.h"
#include "waveform/views/paint_geometry.h"
#include "waveform/views/window_fonts.h"

namespace {

using namespace zk;
using namespace zk::testing;

class CursorBox : public PaintTest {
 protected:
  // Where `text`, drawn alone in the block font on the window's background,
  // appears whole in the band of the cursor box's row `row`: the left
  // columns of the matches.
  std::vector<int32_t> wholeTextsInRow(int16_t w, int16_t row, const QString& text) {
    const WvWindow& win = *WavWindow(w);
    PictureBox alone;
    WavFontSelect(alone, win, WvFontRole::kBlock);
    const int32_t width = PbTextWidth(alone, text);
    const int32_t height = WavLineHeight(alone);
    PbSetSizePixels(alone, static_cast<int16_t>(width), static_cast<int16_t>(height));
    alone.setBackColour(static_cast<uint32_t>(win.colBg) & 0xFFFFFF);
    PbClear(alone);
    PbTextOutColor(alone, 0, 0, text, static_cast<uint32_t>(win.colText) & 0xFFFFFF);
    const QImage wanted = alone.picture().copy();

    const QImage& picture = box.picture();
    const int32_t top = win.cursorBox.top + WavCursorBoxRowY(box, w, row);
    std::vector<int32_t> found;
    for (int32_t x = win.cursorBox.left; x + width <= win.cursorBox.right; ++x) {
      if (picture.copy(x, top, width, height) == wanted) found.push_back(x);
    }
    return found;
  }
};

TEST_F(CursorBox, NotMeasuredBeyondTheLastPointStandsWholeOnEachCurve) {
  const int16_t w = openWindow();
  // Six points of three curves from 0 to 1 ms, every sample valid.
  sim::Trace envelope = rampTrace(0);
  envelope.format = 0xE1;
  envelope.xPerPoint = {2, -4};
  for (int i = 0; i < 6; ++i) {
    for (const int v : {i - 10, i + 10, i}) envelope.values.push_back(v);
  }
  // A second trace reaches on to 1.9 ms, so a cursor can stand at 1.1 ms.
  sim::Trace longer = rampTrace(20);
  longer.xPerPoint = {1, -4};
  const int16_t t = addTrace(w, envelope, InstrumentModel::kP59C, 0);
  addTrace(w, longer, InstrumentModel::kP59C, 1);
  WavSetActiveTrace(t);
  ASSERT_EQ(WavTraceShownRecord(t)->curves[2].count, 6);

  paint(w, 560, 340);
  double beyond = 1.1e-3;
  double inside = 0.4e-3;
  WavSetCursorX(box, w, 1, beyond);
  WavSetCursorX(box, w, 2, inside);
  ASSERT_NEAR(WavWindow(w)->cursors[0].x, 1.1e-3, 1e-9);

  const QString notMeasured = LangText(waveform_text::kNotMeasured);
  const std::vector<int32_t> at = wholeTextsInRow(w, 3, notMeasured);
  ASSERT_EQ(at.size(), 3u) << "cursor 1 reads \"" << notMeasured.toStdString() << "\" on three curves";
  PictureBox measure;
  WavFontSelect(measure, *WavWindow(w), WvFontRole::kBlock);
  for (std::size_t i = 1; i < at.size(); ++i)
    EXPECT_GT(at[i], at[i - 1] + PbTextWidth(measure, notMeasured)) << "column " << i;
  // Cursor 2's values stand in the same columns, whole too.
  QString unit;
  for (int16_t curve = 0; curve < 3; ++curve) {
    const QString value = WavScaleLevelText(WavWindow(w)->cursors[1].level[curve], t, unit);
    EXPECT_EQ(wholeTextsInRow(w, 4, value).size(), 1u) << value.toStdString();
  }
}

}  // namespace
