// Checks that a screenshot is a real screen: the expected size, and enough distinct colours
// that it cannot be a blank, a single fill or a few stray labels on black.
//
//   png_check FILE WIDTH HEIGHT MIN_COLOURS

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <unordered_set>

// Decodes the picture, converts it to one known pixel layout, then walks the pixels once to
// collect the distinct colours and count the near-black ones. The size, colour and darkness tests
// each set the status without returning, so one run reports every shortfall. It exits with 0 for a
// pass, 1 for an unreadable or failing picture and 2 for wrong usage.
int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: png_check FILE WIDTH HEIGHT MIN_COLOURS\n");
        return 2;
    }
    const int width = std::atoi(argv[2]);
    const int height = std::atoi(argv[3]);
    const std::size_t minColours = static_cast<std::size_t>(std::atol(argv[4]));
    SDL_Surface* loaded = IMG_Load(argv[1]);
    if (loaded == nullptr) {
        std::fprintf(stderr, "png_check: cannot read %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    // The masks and shifts below rely on 32-bit pixels with red in bits 16 to 23, whatever format
    // the file decoded to.
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (pixels == nullptr) {
        std::fprintf(stderr, "png_check: cannot convert %s: %s\n", argv[1], SDL_GetError());
        return 1;
    }
    int status = 0;
    if (pixels->w != width || pixels->h != height) {
        std::fprintf(stderr, "png_check: %s is %dx%d, expected %dx%d\n", argv[1], pixels->w,
                     pixels->h, width, height);
        status = 1;
    }
    std::unordered_set<Uint32> colours;
    long dark = 0;
    for (int y = 0; y < pixels->h; ++y) {
        // Rows are stepped by pitch, in bytes, because a surface may pad them.
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch);
        for (int x = 0; x < pixels->w; ++x) {
            // Alpha is dropped, so pixels differing only in transparency count as one colour.
            const Uint32 rgb = row[x] & 0x00ffffffu;
            colours.insert(rgb);
            const int r = (rgb >> 16) & 0xff;
            const int g = (rgb >> 8) & 0xff;
            const int b = rgb & 0xff;
            // The channel sum decides: (7, 8, 8) gives 23 and is dark, (8, 8, 8) gives 24 and is
            // not.
            dark += (r + g + b < 24) ? 1 : 0;
        }
    }
    const double darkShare =
        static_cast<double>(dark) / (static_cast<double>(pixels->w) * pixels->h);
    std::printf("png_check: %s: %dx%d, %zu distinct colours, %.0f%% near black\n", argv[1],
                pixels->w, pixels->h, colours.size(), darkShare * 100.0);
    if (colours.size() < minColours) {
        std::fprintf(stderr, "png_check: only %zu distinct colours, expected at least %zu\n",
                     colours.size(), minColours);
        status = 1;
    }
    // Smooth-edged text on black can bring many shades, so the colour count alone could pass it.
    if (darkShare > 0.9) {
        std::fprintf(stderr, "png_check: the picture is almost all black\n");
        status = 1;
    }
    SDL_FreeSurface(pixels);
    return status;
}
