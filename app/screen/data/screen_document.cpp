/*
 * Keeps one document per screen window in a fixed table, found by the window's kind index. Opening
 * fills the place, announcing goes through it and closing empties it; calls for a window without a
 * place do nothing.
 */
#include "screen/data/screen_document.h"

#include <array>
#include <memory>

#include "screen/data/screen_records.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

// Kind indexes are used from 1, so place 0 stays unused and the array has one place more than
// there are records.
std::array<std::unique_ptr<Document>, kScreenRecords + 1>& documents() {
  static std::array<std::unique_ptr<Document>, kScreenRecords + 1> d;
  return d;
}

// The place of window n's document; null for any other window.
std::unique_ptr<Document>* placeOf(int16_t n) {
  if (WindowKindOf(n) != kKindScreen) return nullptr;
  const int16_t i = WindowKindIndex(n);
  return i >= 1 && i <= kScreenRecords ? &documents()[static_cast<std::size_t>(i)] : nullptr;
}

}  // namespace

Document* ScrDocument(int16_t n) {
  std::unique_ptr<Document>* place = placeOf(n);
  return place ? place->get() : nullptr;
}

void ScrDocumentOpen(WindowId window) {
  if (std::unique_ptr<Document>* place = placeOf(window.value())) *place = std::make_unique<Document>(window);
}

void ScrAnnounce(int16_t n, DocumentChange what) {
  if (Document* d = ScrDocument(n)) d->announce(what);
}

// The announcement comes before the reset, while the document still exists for its listeners; a
// second close finds the place empty and returns.
void ScrDocumentClose(int16_t n) {
  std::unique_ptr<Document>* place = placeOf(n);
  if (!place || !*place) return;
  (*place)->announce(DocumentChange::kClosing);
  place->reset();
}

}  // namespace zk
