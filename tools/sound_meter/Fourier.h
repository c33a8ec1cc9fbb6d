#pragma once

#include <complex>
#include <vector>

namespace meter {

// The discrete Fourier transform in place; the size must be a power of two.
void fourier(std::vector<std::complex<double>>& values);

}  // namespace meter
