#pragma once

#include <vector>

#include "platform/backends/sdl/DrawCommand.h"
#include "platform/backends/sdl/DrawnText.h"
#include "platform/core/Math.h"

namespace platform {

class Camera;
class Engine;
class ParticleEffect;
class SceneObject;
class SdlTextCache;
class SdlTextures;
struct SpriteRenderer;
struct TextLabel;

// Turns the engine's objects, back to front (Engine::DrawOrder), into a frame's draw list
// through the orthographic camera: sprites with colour, alpha, pivot, flip and scale; particle
// showers; text labels with shadow, alignment and wrapping. Per object: its sprite, then its
// particles, then its label on top. What lies wholly off the screen or is invisible is left out.
class DrawListBuilder {
  public:
    // `spritePixelsPerUnit`: how many pixels of a picture make one scene unit.
    DrawListBuilder(SdlTextures& textures, SdlTextCache& text, float spritePixelsPerUnit)
        : textures_(textures), text_(text), spritePixelsPerUnit_(spritePixelsPerUnit) {}

    void Build(const Engine& engine, std::vector<DrawCommand>& out);
    // The labels of the frame last built, back to front.
    const std::vector<DrawnText>& texts() const { return texts_; }

  private:
    struct Rect {
        float left, bottom, width, height;  // screen pixels, origin bottom-left
    };
    void AddSprite(const SceneObject& object, const SpriteRenderer& sprite, const Camera& camera);
    void AddParticles(const SceneObject& object, const ParticleEffect& effect,
                      const Camera& camera);
    void AddLabel(const SceneObject& object, const TextLabel& label, const Camera& camera);
    // Screen pixels of a rectangle on the target; false when nothing of it is left to draw.
    bool TargetRect(Rect rect, PixelRect& out) const;
    void AddPicture(DrawCommand command, Rect rect, Color color, bool opaque);
    void AddFill(DrawCommand command, Rect rect, Color colour, Color tint);

    SdlTextures& textures_;
    SdlTextCache& text_;
    float spritePixelsPerUnit_;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    std::vector<DrawCommand>* out_ = nullptr;
    std::vector<DrawnText> texts_;
    std::vector<std::size_t> textCommands_;  // where each of `texts_` is in the draw list
};

}  // namespace platform
