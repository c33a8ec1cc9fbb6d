#pragma once

#include <SDL_pixels.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace platform {

class AlphaTiles;
struct Sprite;

// The pictures of the asset folder as textures of one renderer, loaded the first time they are
// drawn and kept for the run (the baked set is small and fixed).
class SdlTextures {
  public:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0;  // pixels of this texture (of the resized copy, for a resized one)
        int height = 0;
        unsigned long long serial = 0;  // unique to this texture (see DrawCommand)
        // Every pixel fully covers what is behind it: drawn without blending unless faded, which
        // the software renderer copies several times faster.
        bool opaque = false;
        // Every pixel has this colour: drawn as a filled rectangle, which costs a fraction of a
        // stretched picture (a dimming cover stretched over the screen, a tinted flat area).
        std::optional<SDL_Color> uniform;
        // Where it is see-through, for drawing only the squares that show; none for an opaque
        // or uniform picture.
        std::shared_ptr<const AlphaTiles> alphaTiles;
    };

    // `smooth`: filtered scaling where a picture is drawn at another size; without it the
    // nearest pixel is taken. `resize`: keep a copy of each picture resized (filtered) to the
    // screen's scale, so that drawing it at that scale is a plain copy again; the software
    // renderer's scaled copies cost several times more than plain ones.
    SdlTextures(SDL_Renderer* renderer, bool smooth, bool resize)
        : renderer_(renderer), smooth_(smooth), resize_(resize) {}
    ~SdlTextures();
    SdlTextures(const SdlTextures&) = delete;
    SdlTextures& operator=(const SdlTextures&) = delete;

    // The sprite's texture for drawing at `screenScale` screen pixels per picture pixel;
    // nullptr when its file cannot be read (logged once per file).
    const Texture* Get(const Sprite& sprite, float screenScale);
    std::size_t count() const { return originals_.size() + resized_.size(); }

  private:
    using Cache = std::map<std::string, Texture, std::less<>>;
    const Texture* Original(const std::string& file);
    const Texture* Resized(const std::string& file, const Texture& original, float scale);
    Texture Make(SDL_Surface* surface);
    static void Clear(Cache& cache);

    SDL_Renderer* renderer_;
    bool smooth_;
    bool resize_;
    Cache originals_;  // by file; a null texture: the file could not be read
    Cache resized_;    // by file, at resizedScale_ only
    float resizedScale_ = 1.0f;
};

}  // namespace platform
