// The document object of each waveform window: what spectra made from its
// traces, the window's caption and the print preview follow. It lives as
// long as the window holds waveforms, through every overwrite, so what
// follows a window keeps following it when a repeated transfer refills it.
#pragma once

#include <cstdint>

#include "windows/kinds/document.h"

namespace zk {

// The window's document; null for a window that is not a waveform window or
// holds none.
Document* WavDocument(int16_t w);
// The window starts holding waveforms; an overwritten window keeps its
// document, a new one gets a fresh one.
void WavDocumentStart(int16_t w, bool overwritten);
// The window lets go of its waveforms: kClosing is told, then the document
// goes.
void WavDocumentEnd(int16_t w);
// Tells whoever follows the window what changed.
void WavAnnounce(int16_t w, DocumentChange what);

}  // namespace zk
