/*
 * Ties a cairo surface and its drawing context together from creation to the finished PNG on disk.
 * Drawing code works through the raw context and need not test each call, because cairo remembers
 * the first error and writePng asks for it once at the end. Failures on the way come out as
 * BakeError.
 */
#include "Canvas.h"

#include <system_error>
#include <utility>

namespace baker {

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    // Cairo's create functions return an object in an error state rather than null, so only the
    // status tells whether they worked.
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS ||
        cairo_status(cr_) != CAIRO_STATUS_SUCCESS) {
        throw BakeError("cannot create a " + std::to_string(width) + "x" + std::to_string(height) +
                        " drawing surface (out of memory?)");
    }
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_BEST);
}

Canvas::Canvas(Canvas&& other) noexcept
    : width_(other.width_),
      height_(other.height_),
      surface_(std::exchange(other.surface_, nullptr)),
      cr_(std::exchange(other.cr_, nullptr)) {}

// A moved-from canvas holds two null pointers, which both cairo destroy calls accept and ignore.
Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Canvas::writePng(const std::filesystem::path& file) const {
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) {
        throw BakeError("drawing " + file.string() +
                        " failed: " + cairo_status_to_string(cairo_status(cr_)));
    }
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) {
        throw BakeError("cannot create the folder " + file.parent_path().string() + ": " +
                        error.message());
    }
    cairo_surface_flush(surface_);
    const std::filesystem::path partial = file.string() + ".part";
    const cairo_status_t status = cairo_surface_write_to_png(surface_, partial.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        // The outcome of this removal is ignored, since the write failure in `status` is the one
        // worth reporting.
        std::filesystem::remove(partial, error);
        throw BakeError("cannot write " + file.string() + ": " + cairo_status_to_string(status) +
                        " (is the output folder writable and the disk not full?)");
    }
    std::filesystem::rename(partial, file, error);
    if (error) {
        throw BakeError("cannot move " + partial.string() + " to " + file.string() + ": " +
                        error.message());
    }
}

void paintCanvas(cairo_t* cr, const Canvas& picture, double x, double y, double width,
                 double height) {
    cairo_surface_flush(picture.surface());
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, width / picture.width(), height / picture.height());
    // The source is set after the scale because cairo fixes a pattern to the transform in force at
    // that moment. A 300 pixel wide picture laid out at width 150 is thus drawn at factor 0.5.
    cairo_set_source_surface(cr, picture.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace baker
