/*
 * Sets captions, emoji and paragraphs with Pango and paints them through cairo. Single-line text
 * goes through makeLayout, where fittedLayout may rebuild it at a smaller size, and is then placed
 * by its ink box, so the visible marks rather than the line height are centred on the given point.
 * Paragraphs are placed by their top-left corner instead and report their height. requireFonts
 * stands apart: it checks that the families used here really resolve, since Pango would otherwise
 * substitute others silently.
 */
#include "Text.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

#include "Glow.h"

namespace baker {
namespace {

struct ObjectDeleter {
    void operator()(void* object) const { g_object_unref(object); }
};
using Layout = std::unique_ptr<PangoLayout, ObjectDeleter>;

struct FontDeleter {
    void operator()(PangoFontDescription* font) const { pango_font_description_free(font); }
};
using FontDescription = std::unique_ptr<PangoFontDescription, FontDeleter>;

// Unhinted outlines: the pictures are scaled on screen, so hinting would only distort them.
void applyFontOptions(PangoContext* context) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    // Without metric hinting, widths grow almost in proportion to the font size, and the estimate
    // in fittedLayout rests on that.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
}

FontDescription describeFont(std::string_view family, bool bold, double size) {
    FontDescription font(pango_font_description_new());
    // A string_view need not end in a zero byte, so the name is copied first. Pango takes its own
    // copy, so this one may go at return.
    const std::string name(family);
    pango_font_description_set_family(font.get(), name.c_str());
    pango_font_description_set_weight(font.get(), bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // An absolute size is in pixels rather than points, so the screen resolution has no say: 16 is
    // passed as 16 * 1024.
    pango_font_description_set_absolute_size(font.get(), size * PANGO_SCALE);
    return font;
}

Layout makeLayout(cairo_t* cr, std::string_view text, const TextStyle& style, double size) {
    Layout layout(pango_cairo_create_layout(cr));
    applyFontOptions(pango_layout_get_context(layout.get()));
    // The font options were changed on the context after the layout was made, and Pango notices
    // that only when told.
    pango_layout_context_changed(layout.get());
    const FontDescription font = describeFont(style.family, style.bold, size);
    pango_layout_set_font_description(layout.get(), font.get());
    if (style.letterSpacing != 0.0) {
        PangoAttrList* attributes = pango_attr_list_new();
        pango_attr_list_insert(
            attributes,
            pango_attr_letter_spacing_new(static_cast<int>(style.letterSpacing * PANGO_SCALE)));
        pango_layout_set_attributes(layout.get(), attributes);
        // The list has taken over the attribute and the layout holds its own reference to the
        // list, so only the reference from pango_attr_list_new is released here.
        pango_attr_list_unref(attributes);
    }
    pango_layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));
    return layout;
}

// Lays the text out at the largest size not above the style's that fits its maximum width.
Layout fittedLayout(cairo_t* cr, std::string_view text, const TextStyle& style,
                    PangoRectangle& ink) {
    double size = style.size;
    Layout layout = makeLayout(cr, text, style, size);
    pango_layout_get_extents(layout.get(), &ink, nullptr);
    // A maxWidth of 0 or less turns fitting off. Several rounds may be needed because letter
    // spacing does not shrink with the font; after four the last layout is kept. Empty text has
    // width 0 and leaves before the division.
    for (int attempt = 0; attempt < 4 && style.maxWidth > 0.0; ++attempt) {
        const double width = ink.width / static_cast<double>(PANGO_SCALE);
        if (width <= style.maxWidth) {
            break;
        }
        // The extra 0.99 leaves room for rounding: size 30 with ink 130 wide and a limit of 104
        // becomes 30 * 0.8 * 0.99 = 23.76.
        size *= style.maxWidth / width * 0.99;
        layout = makeLayout(cr, text, style, size);
        // The ink box must be read again, because the caller places the returned layout by it.
        pango_layout_get_extents(layout.get(), &ink, nullptr);
    }
    return layout;
}

std::string describedFamily(PangoFontMap* map, PangoContext* context, std::string_view family) {
    const FontDescription wanted = describeFont(family, false, 20.0);
    // Loading gives the closest font available, not necessarily the wanted one; describing the
    // loaded font reveals which family was really found.
    PangoFont* font = pango_font_map_load_font(map, context, wanted.get());
    if (font == nullptr) {
        return {};
    }
    const FontDescription got(pango_font_describe(font));
    g_object_unref(font);
    const char* name = pango_font_description_get_family(got.get());
    return name == nullptr ? std::string() : std::string(name);
}

bool sameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // std::tolower is undefined for negative values other than EOF, so plain char goes through
        // unsigned char first.
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

void drawText(Canvas& canvas, std::string_view text, double cx, double cy, const TextStyle& style) {
    cairo_t* cr = canvas.cr();
    SavedState slanted(cr);
    if (style.slant != 0.0) {
        // Only the regular and bold faces ship with the core DejaVu package, so a leaning
        // caption is sheared here rather than taken from an oblique face.
        cairo_matrix_t shear;
        // Maps x to x - slant * (y - cy), so the line at cy stays put and the text remains
        // centred. With slant 0.18 a point 50 units above cy moves 9 to the right. The shear
        // precedes the layout, which takes the current matrix from cr.
        cairo_matrix_init(&shear, 1.0, 0.0, -style.slant, 1.0, style.slant * cy, 0.0);
        cairo_transform(cr, &shear);
    }
    PangoRectangle ink;
    const Layout layout = fittedLayout(cr, text, style, ink);
    const double inkX = ink.x / static_cast<double>(PANGO_SCALE);
    const double inkY = ink.y / static_cast<double>(PANGO_SCALE);
    const double inkWidth = ink.width / static_cast<double>(PANGO_SCALE);
    const double inkHeight = ink.height / static_cast<double>(PANGO_SCALE);
    // align chooses which part of the ink sits at cx: -1 the left edge, 0 the middle, 1 the right
    // edge. For ink 80 wide and cx 100 the left edge lands at 100, 60 or 20.
    const double originX = cx - inkX - inkWidth * (style.align + 1.0) / 2.0;
    const double originY = cy - inkY - inkHeight / 2.0;
    PangoLayout* raw = layout.get();
    const double outline = style.outlineWidth;
    const auto outlinePath = [&](cairo_t* target) {
        cairo_move_to(target, originX, originY);
        pango_cairo_layout_path(target, raw);
        if (outline > 0.0) {
            cairo_set_line_width(target, outline * 2.0);
            cairo_set_line_join(target, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(target);
        }
        cairo_fill(target);
    };
    if (style.glow.a > 0.0) {
        glow(canvas, outlinePath, style.glow, style.glowRadius, 1.8);
    }
    if (style.shadow.a > 0.0) {
        paintBlurred(canvas, outlinePath, style.shadowBlur, style.shadow, 0.0, style.shadowDy);
    }
    if (outline > 0.0) {
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, originX, originY);
        pango_cairo_layout_path(cr, raw);
        setSource(cr, style.outline);
        // The stroke is centred on the glyph's edge, so it is made twice as wide. The fill painted
        // afterwards covers the inner half: an outline of 4.5 is stroked 9 wide and shows 4.5.
        // Swapping the two steps would thin the letters.
        cairo_set_line_width(cr, outline * 2.0);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, originX, originY);
    pango_cairo_layout_path(cr, raw);
    Pattern fill = linearPattern(0, cy - inkHeight / 2.0, 0, cy + inkHeight / 2.0);
    addStop(fill.get(), 0.0, style.top);
    addStop(fill.get(), 1.0, style.bottom);
    cairo_set_source(cr, fill.get());
    cairo_fill(cr);
    cairo_restore(cr);
}

// Uses the same fitting as drawText, so the result is the width after any shrinking. Outline,
// glow, shadow and slant are not included.
double measureText(Canvas& canvas, std::string_view text, const TextStyle& style) {
    PangoRectangle ink;
    const Layout layout = fittedLayout(canvas.cr(), text, style, ink);
    return ink.width / static_cast<double>(PANGO_SCALE);
}

void drawEmoji(Canvas& canvas, std::string_view emoji, double cx, double cy, double size,
               double shadowOpacity) {
    cairo_t* cr = canvas.cr();
    TextStyle style;
    style.family = EMOJI;
    style.bold = false;
    // The colour font's glyph squares are about 1.17 em tall; ask for the size that gives
    // the requested ink height.
    const Layout layout = makeLayout(cr, emoji, style, size / 1.17);
    PangoRectangle ink;
    pango_layout_get_extents(layout.get(), &ink, nullptr);
    const double originX = cx - ink.x / static_cast<double>(PANGO_SCALE) -
                           ink.width / static_cast<double>(PANGO_SCALE) / 2.0;
    const double originY = cy - ink.y / static_cast<double>(PANGO_SCALE) -
                           ink.height / static_cast<double>(PANGO_SCALE) / 2.0;
    PangoLayout* raw = layout.get();
    const auto show = [&](cairo_t* target) {
        cairo_move_to(target, originX, originY);
        // The layout is shown rather than turned into a path, because a path would lose the font's
        // own colours.
        pango_cairo_show_layout(target, raw);
    };
    if (shadowOpacity > 0.0) {
        softShadow(canvas, show, size * 0.06, size * 0.05, shadowOpacity);
    }
    cairo_save(cr);
    show(cr);
    cairo_restore(cr);
    cairo_new_path(cr);  // showing text leaves a current point that the next arc would join
}

double drawParagraph(Canvas& canvas, std::string_view markup, double x, double y, double width,
                     const ParagraphStyle& style) {
    cairo_t* cr = canvas.cr();
    Layout layout(pango_cairo_create_layout(cr));
    applyFontOptions(pango_layout_get_context(layout.get()));
    pango_layout_context_changed(layout.get());
    const FontDescription font = describeFont(SANS, false, style.size);
    pango_layout_set_font_description(layout.get(), font.get());
    pango_layout_set_width(layout.get(), static_cast<int>(width * PANGO_SCALE));
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD);
    pango_layout_set_alignment(layout.get(), style.alignment);
    pango_layout_set_line_spacing(layout.get(), static_cast<float>(style.lineSpacing));
    // The text must be valid Pango markup, with a literal & or < written as an entity; on a parse
    // error Pango only warns and sets no text.
    pango_layout_set_markup(layout.get(), markup.data(), static_cast<int>(markup.size()));
    PangoLayout* raw = layout.get();
    const auto show = [&](cairo_t* target) {
        cairo_move_to(target, x, y);
        pango_cairo_show_layout(target, raw);
    };
    if (style.shadow.a > 0.0) {
        paintBlurred(canvas, show, 2.0, style.shadow, 0.0, 1.5);
    }
    cairo_save(cr);
    setSource(cr, style.colour);
    show(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    PangoRectangle logical;
    // The logical height includes the room above and below the letters, so a caller can place the
    // next block at y plus the result.
    pango_layout_get_pixel_extents(raw, nullptr, &logical);
    return logical.height;
}

void requireFonts() {
    struct Needed {
        std::string_view family;
        std::string_view package;
    };
    constexpr Needed needed[] = {
        {SANS, "fonts-dejavu-core"},
        {SERIF, "fonts-dejavu-core"},
        {EMOJI, "fonts-noto-color-emoji"},
    };
    PangoFontMap* map = pango_cairo_font_map_get_default();
    PangoContext* context = pango_font_map_create_context(map);
    std::string missing;
    // Goes through the whole list before throwing, so one run names each missing font and its
    // package.
    for (const Needed& font : needed) {
        const std::string got = describedFamily(map, context, font.family);
        if (!sameName(got, font.family)) {
            missing += "\n  the font \"" + std::string(font.family) + "\" is not installed (" +
                       (got.empty() ? std::string("no font at all") : "got \"" + got + "\"") +
                       " instead); install the Debian package " + std::string(font.package) +
                       " (apt-get install " + std::string(font.package) + ")";
        }
    }
    // The context is a raw pointer with no deleter, so it is released before the throw. The
    // default font map belongs to Pango and is left alone.
    g_object_unref(context);
    if (!missing.empty()) {
        throw BakeError("missing fonts:" + missing);
    }
}

}  // namespace baker
