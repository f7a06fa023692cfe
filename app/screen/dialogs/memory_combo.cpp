/*
 * Fills a combo and resolves its text back to an item, comparing texts since a typed one may match
 * no entry.
 */
#include "screen/dialogs/memory_combo.h"

#include "screen/data/screen_text_ids.h"
#include "services/ui/msgbox/message_box.h"

namespace zk {

void FillMemoryCombo(QComboBox& combo, const std::vector<MemoryItem>& items, int selected) {
  combo.clear();
  for (const MemoryItem& item : items) combo.addItem(item.text);
  combo.setCurrentIndex(selected);
}

const MemoryItem* MemoryComboChoice(QComboBox& combo, const std::vector<MemoryItem>& items) {
  const QString text = combo.currentText();
  for (const MemoryItem& item : items) {
    // The first match wins; the pointer leads into the caller's vector and lasts only while that
    // is unchanged.
    if (item.text == text) return &item;
  }
  MsgShowById(screen_text::kBadPosition);
  combo.setFocus();
  return nullptr;
}

}  // namespace zk
