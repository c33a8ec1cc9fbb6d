/*
 * Turns a shape into a soft shadow or glow by blurring its coverage and painting one colour
 * through the result. The shape is recorded to find its extent, rasterised into an alpha-only
 * layer just large enough for the blur, and copied to 16-bit values. Rows and columns are then
 * averaged in turn, and the result goes back into the layer, which serves as a mask on the canvas.
 * The work happens in device pixels, so blur size and offset ignore the canvas's transform.
 */
#include "Glow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace baker {
namespace {

// One running-sum box blur of a single line of coverage values.
void blurLine(const std::uint16_t* in, std::uint16_t* out, int count, int step, int radius) {
    // `step` is 1 along a row and the picture's width down a column. `count` must be at least 1,
    // and `in` and `out` must not overlap, because earlier inputs are read again when they leave
    // the window.
    const int window = 2 * radius + 1;
    std::uint32_t sum = 0;
    for (int i = -radius; i <= radius; ++i) {
        sum += in[std::clamp(i, 0, count - 1) * step];
    }
    for (int i = 0; i < count; ++i) {
        out[i * step] = static_cast<std::uint16_t>(sum / window);
        const int leaving = std::clamp(i - radius, 0, count - 1);
        const int entering = std::clamp(i + radius + 1, 0, count - 1);
        // Adding before subtracting keeps the unsigned sum from passing below zero.
        sum += in[entering * step];
        sum -= in[leaving * step];
    }
}

// Three box passes each way approximate a gaussian closely enough for shadows.
void blurCoverage(std::vector<std::uint16_t>& coverage, int width, int height, int radius) {
    // Rows go from coverage to scratch and columns come back, so each pass ends with its result in
    // coverage.
    std::vector<std::uint16_t> scratch(coverage.size());
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < height; ++y) {
            blurLine(&coverage[static_cast<std::size_t>(y) * width],
                     &scratch[static_cast<std::size_t>(y) * width], width, 1, radius);
        }
        for (int x = 0; x < width; ++x) {
            blurLine(&scratch[static_cast<std::size_t>(x)], &coverage[static_cast<std::size_t>(x)],
                     height, width, radius);
        }
    }
}

}  // namespace

void paintBlurred(Canvas& canvas, const Painter& shape, double radius, Rgba colour, double dx,
                  double dy, double strength) {
    // The shape is recorded first so that only its own neighbourhood is rasterised and
    // blurred: a frame with dozens of glowing bulbs would otherwise blur the whole picture
    // once per bulb.
    cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* recorder = cairo_create(recording);
    cairo_matrix_t matrix;
    cairo_get_matrix(canvas.cr(), &matrix);
    // The recorder takes over the canvas's transform, so the ink extents come out in canvas
    // pixels.
    cairo_set_matrix(recorder, &matrix);
    cairo_set_source_rgba(recorder, 0, 0, 0, 1);
    shape(recorder);
    cairo_destroy(recorder);
    double inkX = 0.0;
    double inkY = 0.0;
    double inkWidth = 0.0;
    double inkHeight = 0.0;
    cairo_recording_surface_ink_extents(recording, &inkX, &inkY, &inkWidth, &inkHeight);

    // A radius of 10 gives a box radius of 6 and a pad of 20. Three passes spread coverage by
    // three box radii; the 2 extra pixels keep the layer's border empty, so repeated end values
    // add nothing.
    const int boxRadius = std::max(1, static_cast<int>(std::lround(radius / 1.8)));
    const int pad = 3 * boxRadius + 2;
    const int reachX = pad + static_cast<int>(std::ceil(std::abs(dx)));
    const int reachY = pad + static_cast<int>(std::ceil(std::abs(dy)));
    // The layer is limited to the canvas plus the distance that blur and offset can carry, so a
    // shape just outside the picture can still cast its shadow into it.
    const int left = std::max(static_cast<int>(std::floor(inkX)) - pad, -reachX);
    const int top = std::max(static_cast<int>(std::floor(inkY)) - pad, -reachY);
    const int right =
        std::min(static_cast<int>(std::ceil(inkX + inkWidth)) + pad, canvas.width() + reachX);
    const int bottom =
        std::min(static_cast<int>(std::ceil(inkY + inkHeight)) + pad, canvas.height() + reachY);
    if (inkWidth <= 0.0 || inkHeight <= 0.0 || right <= left || bottom <= top) {
        cairo_surface_destroy(recording);
        return;
    }
    const int width = right - left;
    const int height = bottom - top;
    cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
    cairo_t* layerCr = cairo_create(layer);
    cairo_set_source_surface(layerCr, recording, -left, -top);
    cairo_paint(layerCr);
    cairo_destroy(layerCr);
    cairo_surface_destroy(recording);
    cairo_surface_flush(layer);

    // Coverage is kept at 8 fractional bits so faint glow edges do not band.
    unsigned char* data = cairo_image_surface_get_data(layer);
    const int stride = cairo_image_surface_get_stride(layer);
    std::vector<std::uint16_t> coverage(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Shifting by 8 turns 255 into 65280, which still fits in 16 bits.
            coverage[static_cast<std::size_t>(y) * width + x] =
                static_cast<std::uint16_t>(data[y * stride + x] << 8);
        }
    }
    blurCoverage(coverage, width, height, boxRadius);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double value = coverage[static_cast<std::size_t>(y) * width + x] / 256.0;
            // Strength is applied after the blur and capped: at 1.6, a value of 100 becomes 160
            // and 200 becomes 255.
            data[y * stride + x] =
                static_cast<unsigned char>(std::min(255.0, std::round(value * strength)));
        }
    }
    cairo_surface_mark_dirty(layer);

    cairo_t* cr = canvas.cr();
    cairo_save(cr);
    // The layer is already in device pixels, so the transform must not be applied a second time.
    cairo_identity_matrix(cr);
    setSource(cr, colour);
    cairo_mask_surface(cr, layer, left + dx, top + dy);
    cairo_restore(cr);
    cairo_surface_destroy(layer);
}

}  // namespace baker
