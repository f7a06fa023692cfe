/*
 * Owns the records and documents of the spectrum windows in one static array, built on first use.
 * Two kinds of access lead into it: by per-kind index, which yields a reference in any case, and
 * by window number, which yields null unless the window is a used spectrum window. Documents are
 * reached by window number, and SpAnnounce passes a change to one if it exists.
 */
#include "spectrum/data/spectrum_store.h"

#include <array>
#include <memory>

#include "spectrum/calc/spectrum_reads.h"
#include "waveform/waveform_access.h"
#include "windows/table/window_table.h"

namespace zk::spectrum {
namespace {

struct Entry {
  SpData data{};
  SpSettings settings{};
  SpView view{};
  std::unique_ptr<Document> document;
};

// One element more than there are windows, so that indices 1..15 are used directly and element 0
// is left as the spare.
std::array<Entry, kSpWindows + 1>& entries() {
  static std::array<Entry, kSpWindows + 1> e;
  return e;
}

bool validIndex(int16_t k) { return k >= 1 && k <= kSpWindows; }

Entry& entryAt(int16_t k) {
  if (validIndex(k)) return entries()[std::size_t(k)];
  // All stray numbers share this entry, so a reference got from one such call sees its content
  // cleared by the next.
  Entry& spare = entries()[0];
  spare.data = SpData{};
  spare.settings = SpSettings{};
  spare.view = SpView{};
  return spare;
}

void freeTexts(SpSettings& s) {
  for (void** field : {&s.title, &s.yTitleTemplate, &s.yUnit, &s.xTitleTemplate, &s.freqUnit})
    WvTextSet(*field, QString());
}

void freeFonts(SpView& v) {
  for (WvFont* font : {&v.titleFont, &v.blockFont, &v.yLabelFont, &v.xLabelFont})
    WvTextSet(font->name, QString());
}

}  // namespace

SpData& SpDataAt(int16_t kindIndex) { return entryAt(kindIndex).data; }
SpSettings& SpSettingsAt(int16_t kindIndex) { return entryAt(kindIndex).settings; }
SpView& SpViewAt(int16_t kindIndex) { return entryAt(kindIndex).view; }

int16_t SpIndexOf(int16_t w) {
  if (!WindowSlotUsed(w) || WindowKindOf(w) != kKindSpectrum) return 0;
  const int16_t k = WindowKindIndex(w);
  return validIndex(k) ? k : int16_t{0};
}

SpData* SpDataOf(int16_t w) {
  const int16_t k = SpIndexOf(w);
  return k > 0 ? &entries()[std::size_t(k)].data : nullptr;
}

SpSettings* SpSettingsOf(int16_t w) {
  const int16_t k = SpIndexOf(w);
  return k > 0 ? &entries()[std::size_t(k)].settings : nullptr;
}

SpView* SpViewOf(int16_t w) {
  const int16_t k = SpIndexOf(w);
  return k > 0 ? &entries()[std::size_t(k)].view : nullptr;
}

Document* SpDocument(int16_t w) {
  const int16_t k = SpIndexOf(w);
  return k > 0 ? entries()[std::size_t(k)].document.get() : nullptr;
}

// Replaces a document already at the index without announcing kClosing for it here.
void SpDocumentMake(WindowId window) {
  const int16_t k = SpIndexOf(window.value());
  if (k > 0) entries()[std::size_t(k)].document = std::make_unique<Document>(window);
}

// Must run while the slot still counts as used; after that SpIndexOf gives 0 and the document
// would stay. Listeners hear kClosing while the document still exists.
void SpDocumentRelease(int16_t w) {
  const int16_t k = SpIndexOf(w);
  if (k == 0) return;
  std::unique_ptr<Document>& d = entries()[std::size_t(k)].document;
  if (d) d->announce(DocumentChange::kClosing);
  d.reset();
}

void SpAnnounce(int16_t w, DocumentChange what) {
  if (Document* d = SpDocument(w)) d->announce(what);
}

void SpStoreReset() {
  for (Entry& e : entries()) {
    // Curves, arrays and texts are freed before the records are zeroed, since zeroing wipes the
    // pointers to them. Documents go without a kClosing announcement from here.
    WavRegRelease(e.data.record);
    FftFreeArrays(e.data);
    freeTexts(e.settings);
    freeFonts(e.view);
    e.data = SpData{};
    e.settings = SpSettings{};
    e.view = SpView{};
    e.document.reset();
  }
}

}  // namespace zk::spectrum
