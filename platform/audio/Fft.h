#pragma once

#include <complex>
#include <vector>

namespace wb {

// In-place radix-2 FFT; the size must be a power of two.
void Fft(std::vector<std::complex<double>>& data);

}  // namespace wb
