/*
 * Keeps one document per waveform window in a table indexed by the window's kind index. All
 * lookups go through entryOf, so a number that is not a used waveform window yields null or does
 * nothing.
 */
#include "waveform/data/waveform_document.h"

#include <array>
#include <memory>

#include "waveform/data/waveform_store.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

std::array<std::unique_ptr<Document>, kWvWindows + 1>& documents() {
  static std::array<std::unique_ptr<Document>, kWvWindows + 1> all;
  return all;
}

std::unique_ptr<Document>* entryOf(int16_t w) {
  if (WavWindow(w) == nullptr) return nullptr;
  const int16_t index = WindowKindIndex(w);
  if (index < 1 || index > kWvWindows) return nullptr;
  return &documents()[static_cast<std::size_t>(index)];
}

}  // namespace

Document* WavDocument(int16_t w) {
  std::unique_ptr<Document>* entry = entryOf(w);
  return entry != nullptr ? entry->get() : nullptr;
}

void WavDocumentStart(int16_t w, bool overwritten) {
  std::unique_ptr<Document>* entry = entryOf(w);
  if (entry == nullptr) return;
  // An overwrite keeps the object only if it was made for this same window id. Otherwise the old
  // document tells its followers it is closing before a new one takes its entry.
  if (overwritten && *entry != nullptr && (*entry)->window() == WindowId(w)) return;
  if (*entry != nullptr) (*entry)->announce(DocumentChange::kClosing);
  *entry = std::make_unique<Document>(WindowId(w));
}

void WavDocumentEnd(int16_t w) {
  std::unique_ptr<Document>* entry = entryOf(w);
  if (entry == nullptr || *entry == nullptr) return;
  // Taken out of the table before the announcement, so a follower that calls WavDocument meanwhile
  // already gets null.
  std::unique_ptr<Document> ending = std::move(*entry);
  ending->announce(DocumentChange::kClosing);
}

void WavAnnounce(int16_t w, DocumentChange what) {
  if (Document* document = WavDocument(w)) document->announce(what);
}

}  // namespace zk
