#pragma once

#include "platform/core/Math.h"

struct SDL_Color;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class Camera;
class Engine;
class ParticleEffect;
class SceneObject;
class SdlTextCache;
class SdlTextures;
struct SpriteRenderer;
struct TextLabel;

// Draws the engine's objects back to front (Engine::DrawOrder) through the orthographic camera:
// sprites with colour, alpha, pivot, flip and scale; particle showers; text labels with shadow,
// alignment and wrapping. Per object: its sprite, then its particles, then its label on top.
class SdlRenderer {
  public:
    // `spritePixelsPerUnit`: how many pixels of a picture make one scene unit.
    SdlRenderer(SDL_Renderer* renderer, SdlTextures& textures, SdlTextCache& text,
                float spritePixelsPerUnit);

    // Clears the target and draws the frame; the caller presents it.
    void Draw(Engine& engine);

  private:
    struct Rect {
        float left, bottom, width, height;  // screen pixels, origin bottom-left
    };
    void DrawSprite(const SceneObject& object, const SpriteRenderer& sprite, const Camera& camera);
    void DrawParticles(const SceneObject& object, const ParticleEffect& effect,
                       const Camera& camera);
    void DrawLabel(const SceneObject& object, const TextLabel& label, const Camera& camera);
    // Screen pixels of a rectangle on the target; false when nothing of it is left to draw.
    bool TargetRect(Rect rect, SDL_Rect& out) const;
    void Blit(SDL_Texture* texture, Rect rect, Color color, bool flipX, bool flipY, bool opaque);
    void Fill(Rect rect, SDL_Color colour, Color tint);

    SDL_Renderer* renderer_;
    SdlTextures& textures_;
    SdlTextCache& text_;
    float spritePixelsPerUnit_;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
};

}  // namespace platform
