/*
 * Keeps colours as plain values, derives shades and blends from them, and hands them to cairo. The
 * helpers return new colours and leave their inputs alone, so calls can be chained.
 */
#pragma once

#include <cairo.h>

#include <algorithm>
#include <cstdint>

namespace baker {

// A straight (not premultiplied) colour, every channel 0..1.
struct Rgba {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    double a = 1.0;

    // Reads 0xRRGGBB, so 0xD3102A splits into 211, 16 and 42, each divided by 255.
    static constexpr Rgba hex(std::uint32_t rgb, double alpha = 1.0) {
        return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0,
                alpha};
    }
    constexpr Rgba withAlpha(double alpha) const { return {r, g, b, alpha}; }
    // Moves each channel the given share of its way to white: 0.2 lightened by 0.5 becomes 0.6.
    // Alpha stays as it was.
    constexpr Rgba lighter(double amount) const {
        return {r + (1.0 - r) * amount, g + (1.0 - g) * amount, b + (1.0 - b) * amount, a};
    }
    constexpr Rgba darker(double amount) const {
        return {r * (1.0 - amount), g * (1.0 - amount), b * (1.0 - amount), a};
    }
};

// `t` is not clamped: 0 gives `from`, 1 gives `to`, and values outside that range overshoot.
constexpr Rgba mix(Rgba from, Rgba to, double t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

// Hue 0..360, saturation and value 0..1.
inline Rgba fromHsv(double hue, double saturation, double value, double alpha = 1.0) {
    const double h = hue / 60.0;
    // The remainder folds hue 360 back to sector 0, the same red as hue 0. Hue 90 at full
    // saturation and value gives sector 1 with f 0.5, hence {0.5, 1, 0}.
    const int sector = static_cast<int>(h) % 6;
    const double f = h - static_cast<int>(h);
    const double p = value * (1.0 - saturation);
    const double q = value * (1.0 - saturation * f);
    const double t = value * (1.0 - saturation * (1.0 - f));
    switch (sector) {
        case 0:
            return {value, t, p, alpha};
        case 1:
            return {q, value, p, alpha};
        case 2:
            return {p, value, t, alpha};
        case 3:
            return {p, q, value, alpha};
        case 4:
            return {t, p, value, alpha};
        default:
            return {value, p, q, alpha};
    }
}

inline void setSource(cairo_t* cr, Rgba colour) {
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, std::clamp(colour.a, 0.0, 1.0));
}

inline void addStop(cairo_pattern_t* pattern, double offset, Rgba colour) {
    cairo_pattern_add_color_stop_rgba(pattern, offset, colour.r, colour.g, colour.b, colour.a);
}

}  // namespace baker
