/*
 * Runs a radix-2 transform inside the caller's vector: values are put in bit-reversed order, then
 * merged in spans of 2, 4, 8 and so on up to the full size. The result isn't divided by the size.
 */
#include "sound_meter/Fourier.h"

#include <cmath>
#include <cstddef>
#include <numbers>
#include <utility>

namespace meter {

void fourier(std::vector<std::complex<double>>& values) {
    const std::size_t size = values.size();
    // j is i with its bits reversed: at size 8, i = 1, 2, 3 pair with 4, 2, 6. Swapping only when
    // i < j keeps a pair from being swapped back.
    for (std::size_t i = 1, j = 0; i < size; ++i) {
        std::size_t bit = size >> 1;
        for (; (j & bit) != 0; bit >>= 1) {
            j ^= bit;
        }
        j ^= bit;
        if (i < j) {
            std::swap(values[i], values[j]);
        }
    }
    for (std::size_t length = 2; length <= size; length <<= 1) {
        const double angle = -2.0 * std::numbers::pi / static_cast<double>(length);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (std::size_t start = 0; start < size; start += length) {
            std::complex<double> turn(1.0, 0.0);
            for (std::size_t k = 0; k < length / 2; ++k) {
                const std::complex<double> even = values[start + k];
                const std::complex<double> odd = values[start + k + length / 2] * turn;
                values[start + k] = even + odd;
                values[start + k + length / 2] = even - odd;
                turn *= step;
            }
        }
    }
}

}  // namespace meter
