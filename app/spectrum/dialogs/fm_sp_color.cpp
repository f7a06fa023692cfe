/*
 * Supplies the layout, text ids and six rows of a colour dialog; FmColourRows, the base class,
 * does the rest. FmSpColorShow runs it as a modal form that lives on the stack until the dialog
 * ends.
 */
#include "spectrum/dialogs/fm_sp_color.h"

#include "services/ui/dialogs/dialog_stack.h"

namespace zk::spectrum {
namespace {

constexpr int kRowCount = 6;

const ColourRowsDesign kDesign{
    .objectName = "FmSpColor",
    .form = 10500,
    .close = 10503,
    .cancel = 10502,
    .help = 10505,
    .frame = 10510,
    .helpTopic = 10507,
    .size = {4170, 4005},
    .frameRect = {210, 100, 2325, 3690},
    .swatchLeft = 210,
    .buttonLeft = 840,
    .closeTop = 210,
    .cancelTop = 710,
    .helpPos = {2835, 3420},
    .sideButtonLeft = 2835,
    .greyButtons = true,
};

std::vector<ColourRow> designRows() {
  constexpr const char* kCaptions[kRowCount] = {"Bg", "Freq", "Grid", "Txt", "Cur1", "Cur2"};
  constexpr int32_t kTops[kRowCount] = {420, 945, 1470, 1995, 2520, 3045};
  std::vector<ColourRow> rows;
  for (int row = 0; row < kRowCount; ++row) {
    // The row number follows the order of the kSpColour constants, so captions and tops must keep
    // that order. Row 2, for example, is the grid: ids 10513 and 10522, top 1470.
    const auto number = static_cast<int16_t>(row);
    rows.push_back({number, static_cast<TextId>(10511 + row), static_cast<TextId>(10520 + row), kTops[row],
                    kCaptions[row]});
  }
  return rows;
}

}  // namespace

FmSpColor::FmSpColor(QWidget* parent) : FmColourRows(kDesign, designRows(), parent) {}

bool FmSpColor::offersRow(int16_t, int, int32_t) { return true; }

void FmSpColorShow() {
  FmSpColor form;
  DialogShowModal(&form);
}

}  // namespace zk::spectrum
