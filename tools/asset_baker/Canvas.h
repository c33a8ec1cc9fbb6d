#pragma once

#include <cairo.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace baker {

// Any failure that must stop the bake; main prints the message and exits non-zero.
class BakeError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One picture being drawn: a transparent ARGB surface of the catalogue's size and its context.
class Canvas {
  public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(Canvas&& other) noexcept;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    Canvas& operator=(Canvas&&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Writes next to the target first and renames, so an interrupted bake never leaves a
    // truncated picture that a later build would take for a finished one.
    void writePng(const std::filesystem::path& file) const;

  private:
    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// Lays a finished picture onto another at (x, y), scaled to `width` x `height` pixels, so a
// page can show a miniature of a button or symbol drawn by its own code.
void paintCanvas(cairo_t* cr, const Canvas& picture, double x, double y, double width,
                 double height);

// Owns a cairo pattern for the length of one fill.
struct PatternDeleter {
    void operator()(cairo_pattern_t* pattern) const { cairo_pattern_destroy(pattern); }
};
using Pattern = std::unique_ptr<cairo_pattern_t, PatternDeleter>;

inline Pattern linearPattern(double x0, double y0, double x1, double y1) {
    return Pattern(cairo_pattern_create_linear(x0, y0, x1, y1));
}
inline Pattern radialPattern(double cx0, double cy0, double r0, double cx1, double cy1, double r1) {
    return Pattern(cairo_pattern_create_radial(cx0, cy0, r0, cx1, cy1, r1));
}

// Saves and restores the cairo state around a scope.
class SavedState {
  public:
    explicit SavedState(cairo_t* cr) : cr_(cr) { cairo_save(cr_); }
    ~SavedState() { cairo_restore(cr_); }
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;

  private:
    cairo_t* cr_;
};

}  // namespace baker
