/*
 * Offers the colours of a waveform window as nine rows on top of FmColourRows. The constructor
 * hands the base class the layout in kDesign and the rows from designRows(); offersRow() then
 * decides for a given window which of them appear.
 */
#include "waveform/dialogs/fm_wv_color.h"

#include "services/ui/dialogs/dialog_stack.h"
#include "waveform/data/waveform_store.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

constexpr int kRowCount = 9;
// Rows 1 to 4 belong to the traces, and offersRow() compares the row number directly with the
// trace count.
constexpr int kFirstTraceRow = 1;
constexpr int kLastTraceRow = 4;

const ColourRowsDesign kDesign{
    .objectName = "FmWvColor",
    .form = 10600,
    .close = 10603,
    .cancel = 10602,
    .help = 10605,
    .frame = 10610,
    .helpTopic = 10607,
    .size = {4185, 5490},
    .frameRect = {180, 100, 2325, 5205},
    .swatchLeft = 210,
    .buttonLeft = 840,
    .closeTop = 210,
    .cancelTop = 710,
    .helpPos = {2835, 4940},
    .sideButtonLeft = 2835,
};

// Captions and tops are matched by row index, so both tables need kRowCount entries in the same
// order. Text ids come from the colour number: row 3 gets 10614 and 10623.
std::vector<ColourRow> designRows() {
  constexpr const char* kCaptions[kRowCount] = {"Bg",   "Wv1",  "Wv2",  "Wv3", "Wv4",
                                                "Grid", "Text", "Cur1", "Cur2"};
  constexpr int32_t kTops[kRowCount] = {420, 915, 1440, 1965, 2490, 3015, 3540, 4065, 4590};
  std::vector<ColourRow> rows;
  for (int row = 0; row < kRowCount; ++row) {
    const int16_t number = FmWvColor::RowColor(row);
    rows.push_back({number, static_cast<TextId>(10611 + number), static_cast<TextId>(10620 + number),
                    kTops[row], kCaptions[row]});
  }
  return rows;
}

}  // namespace

FmWvColor::FmWvColor(QWidget* parent) : FmColourRows(kDesign, designRows(), parent) {}

int16_t FmWvColor::RowColor(int row) { return row >= 0 && row < kRowCount ? static_cast<int16_t>(row) : 0; }

// With two traces, rows 1 and 2 are offered and rows 3 and 4 are not; row 0 and rows 5 to 8 do not
// depend on the count.
bool FmWvColor::offersRow(int16_t n, int row, int32_t) {
  if (row < kFirstTraceRow || row > kLastTraceRow) return true;
  return row <= WavWindowTraceCount(n);
}

void WavCmdColorDialog() {
  if (!WavIsWaveformWindow(WindowActiveGet())) return;
  FmWvColor form;
  DialogShowModal(&form);
}

}  // namespace zk
