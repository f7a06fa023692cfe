// Where every spectrum document lives: the SpData, SpSettings and SpView of
// each of the 15 spectrum windows, numbered by the window's per-kind index,
// and the Document through which each window announces its changes. The
// arrays live for the whole run; an index taken over by a new window frees
// what its former window left first.
#pragma once

#include <cstdint>

#include "windows/kinds/document.h"
#include "zksignal.h"

namespace zk::spectrum {

inline constexpr int16_t kSpWindows = 15;

// By per-kind index 1..15; index 0 and any other number reach a spare entry
// that is cleared on every such call, so a stray number changes no window.
SpData& SpDataAt(int16_t kindIndex);
SpSettings& SpSettingsAt(int16_t kindIndex);
SpView& SpViewAt(int16_t kindIndex);

// The per-kind index of a used spectrum window, 0 for any other number.
int16_t SpIndexOf(int16_t w);
// The records of a used spectrum window; null for any other number.
SpData* SpDataOf(int16_t w);
SpSettings* SpSettingsOf(int16_t w);
SpView* SpViewOf(int16_t w);

// The window's document; null while it holds none.
Document* SpDocument(int16_t w);
// A fresh document for the window at its per-kind index.
void SpDocumentMake(WindowId window);
// Says the window closes and lets its document go.
void SpDocumentRelease(int16_t w);
// The window's document, when it has one, announces the change.
void SpAnnounce(int16_t w, DocumentChange what);

// Frees every array and text of the records and zeroes them: the state of a
// fresh start (tests, shut-down).
void SpStoreReset();

}  // namespace zk::spectrum
