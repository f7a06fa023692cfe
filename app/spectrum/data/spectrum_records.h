// The life of one spectrum window's records: set up from the defaults when
// the window is made, its copy of the source record refreshed and the
// spectrum computed again, its arrays freed when the window goes, and the
// answers the window layer asks of them (error, date, graph title).
#pragma once

#include <QString>
#include <cstdint>

#include "zksignal.h"

namespace zk::spectrum {

// Frees what an earlier window left at the index, then the drawing state and
// the window's data-block and cursor switches from the defaults.
void FftInitView(SpView& view, int16_t w);
// The defaults with every maximum, range by frequency, fundamental and zoom
// automatic; the title is the source trace's.
void FftInitSettings(SpSettings& settings, int16_t w, int16_t sourceTrace);

// Results cleared; the record copy taken anew from the source trace when it
// still shows a record of its run, else the old copy stays; the arrays sized
// for it. Sets and gives `status` (0 or SP_STATUS_MEMORY).
int16_t FftResetData(const SpSettings& settings, SpData& data);
// The localised frequency unit and the Y unit of the record copy.
void FftSetUnits(SpSettings& settings, const SpData& data);
// SpCalc1 with "Calculating ..." in the status bar; sets `status`.
void FftCalculate(SpSettings& settings, SpData& data);
// Reset, units and, when the reset succeeded, the calculation; nothing for
// a number that is not a used spectrum window.
void FftRecalc(int16_t w);

// The record copy's curves and the three arrays freed (at the window's
// index); nothing for a number without one.
void FftFreeWindowData(int16_t w);
// The last reset or calculation failed.
bool FftHasError(int16_t w);
// The day number of the record copy.
double DialogSpectrumDate(int16_t w);

// The graph title when the user gives none: the source trace's title (its
// record's name when it has none), or the copy's name without a source.
QString FftDefaultTitle(const SpSettings& settings, const SpData& data);
// Empty text means the default title. Nothing when the title stays; else
// stored and, with `redraw`, the window drawn with a new layout.
void FftSetTitle(const QString& text, SpSettings& settings, bool redraw);

}  // namespace zk::spectrum
