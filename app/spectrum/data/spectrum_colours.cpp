/*
 * Maps a colour number to two addresses, the window's own field and the matching default, so that
 * reading and setting share one table. The bar colour lives in SpSettings, the others in SpView. A
 * setter writes both places, announces a kView change and redraws on request.
 */
#include "spectrum/data/spectrum_colours.h"

#include "spectrum/data/spectrum_defaults.h"
#include "spectrum/data/spectrum_store.h"
#include "windows/kinds/kind_dispatch.h"

namespace zk::spectrum {
namespace {

// The window's field and the default of colour `index`; null outside 0..5.
struct ColourFields {
  // fieldsOf fills both pointers or neither, so a test of this one covers both.
  int32_t* window = nullptr;
  int32_t* fallback = nullptr;
};

ColourFields fieldsOf(int16_t w, int16_t index) {
  SpView* view = SpViewOf(w);
  SpSettings* settings = SpSettingsOf(w);
  if (view == nullptr || settings == nullptr) return {};
  SpDefaults& d = spectrumDefaults();
  switch (index) {
    case kSpColourBackground:
      return {&view->colBg, &d.colBg};
    case kSpColourBars:
      return {&settings->barColour, &d.settings.barColour};
    case kSpColourGrid:
      return {&view->colGrid, &d.colGrid};
    case kSpColourText:
      return {&view->colText, &d.colText};
    case kSpColourCursor1:
      return {&view->cursor[0].colour, &d.cursor[0].colour};
    case kSpColourCursor2:
      return {&view->cursor[1].colour, &d.cursor[1].colour};
    default:
      return {};
  }
}

// The window keeps the switch as -1 or 0 and the default keeps a bool, hence the comparison
// through field != 0. When the window already has the value, the default stays untouched too.
void setSwitch(int16_t& field, bool& fallback, bool show, int16_t w, bool redraw) {
  if ((field != 0) == show) return;
  field = show ? -1 : 0;
  fallback = show;
  SpAnnounce(w, DocumentChange::kView);
  if (redraw) WindowRedraw(w, false);
}

}  // namespace

int32_t FftGetColor(int16_t w, int16_t index) {
  const ColourFields f = fieldsOf(w, index);
  return f.window ? *f.window : 0;
}

void FftSetColor(int32_t colour, int16_t w, int16_t index, bool redraw) {
  const ColourFields f = fieldsOf(w, index);
  if (f.window == nullptr) return;
  *f.window = colour;
  *f.fallback = colour;
  SpAnnounce(w, DocumentChange::kView);
  if (redraw) WindowRedraw(w, false);
}

void FftSetXGrid(bool show, int16_t w, bool redraw) {
  if (SpView* view = SpViewOf(w)) setSwitch(view->showXGrid, spectrumDefaults().showXGrid, show, w, redraw);
}

void FftScaleSetYGrid(bool show, int16_t w, bool redraw) {
  if (SpView* view = SpViewOf(w)) setSwitch(view->showYGrid, spectrumDefaults().showYGrid, show, w, redraw);
}

}  // namespace zk::spectrum
