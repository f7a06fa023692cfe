// The discrete Fourier transform of a power-of-two number of real samples.
#pragma once

#include <cstdint>

namespace zk::spectrum {

// X[k] = sum x[t] e^(-2 pi i k t / n) of the n real values in `re` (n a power
// of two, at least 2) into `re` and `im`, all n bins, with bin 0 divided by n
// and bins 1 to n/2 multiplied by `factor`. False, with nothing written, when
// memory for the transform's tables runs out.
bool realTransform(double* re, double* im, int32_t n, double factor);

}  // namespace zk::spectrum
