#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/core/TextLabel.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace platform {

// Text rendered through SDL_ttf into textures, cached per text, weight, size, wrap width and
// alignment. The textures are white: a label's colour and alpha are applied by texture
// modulation when drawing, so a fading or blinking label reuses one texture. Entries not drawn
// for a while are dropped, so a counting balance cannot fill the memory.
class SdlTextCache {
  public:
    struct Rendered {
        SDL_Texture* texture = nullptr;
        int width = 0;                  // pixels
        int height = 0;                 // pixels, all lines
        unsigned long long serial = 0;  // unique to this rendering (see DrawCommand)
    };

    // Entries unused for this many frames are dropped.
    static constexpr unsigned long long kKeepFrames = 120;

    // nullptr, with `error` naming the font file and the package that has it, when either
    // font cannot be opened.
    static std::unique_ptr<SdlTextCache> Open(SDL_Renderer* renderer,
                                              const std::filesystem::path& regularFont,
                                              const std::filesystem::path& boldFont,
                                              std::string& error);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    // `linePixels` is the height of one line; `wrapPixels` 0 breaks lines only at "\n".
    // nullptr for text that cannot be rendered (empty, or not UTF-8).
    const Rendered* Get(const std::string& text, bool bold, int linePixels, int wrapPixels,
                        TextLabel::Align align);
    // Call once per drawn frame.
    void EndFrame();
    std::size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        Rendered rendered;
        unsigned long long lastUsed = 0;
    };
    using Key = std::tuple<std::string, bool, int, int, int>;

    SdlTextCache(SDL_Renderer* renderer, std::filesystem::path regular, std::filesystem::path bold);
    TTF_Font* Font(bool bold, int pointSize);

    SDL_Renderer* renderer_;
    std::filesystem::path fontFiles_[2];
    float lineHeightPerPoint_[2] = {1.0f, 1.0f};
    std::map<std::pair<bool, int>, TTF_Font*> fonts_;
    std::map<Key, Entry> entries_;
    unsigned long long frame_ = 0;
};

}  // namespace platform
