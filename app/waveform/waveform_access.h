// What the documents built on waveform windows (spectra, meter trends) and
// the file readers that fill them may use of them: the store of records,
// traces and windows with its queries, the window getter, the document each
// window announces its changes with (WavDocument), the trace lifecycle and
// the completion of a window read from a file; and the picture-box layer of
// their windows (lengths scaled to the output, font records on the ladder).
// One header to include, so the rest of the module can change behind it.
#pragma once

#include "waveform/data/file_completion.h"
#include "waveform/data/record_build.h"
#include "waveform/data/record_services.h"
#include "waveform/data/scale_setters.h"
#include "waveform/data/trace_lifecycle.h"
#include "waveform/data/waveform_document.h"
#include "waveform/data/waveform_hooks.h"
#include "waveform/data/waveform_store.h"
#include "waveform/document/window_get.h"
#include "waveform/views/paint_geometry.h"
#include "waveform/views/window_fonts.h"
