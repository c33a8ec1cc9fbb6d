/*
 * Walks the engine's objects in drawing order and appends draw commands to the caller's list, so a
 * command's position in the list is its depth. Build lends that list to the Add methods through
 * out_ and stores the screen size first, because TargetRect needs it. Sprites, particles and
 * labels work out a float rectangle with a bottom-left origin, and AddPicture or AddFill then
 * rounds it and settles colour and blending. Labels are also noted in texts_ and textCommands_,
 * from which Build marks the covered ones once the list is complete.
 */
#include "platform/backends/sdl/DrawListBuilder.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/backends/sdl/SdlTextCache.h"
#include "platform/backends/sdl/SdlTextures.h"
#include "platform/core/Engine.h"

namespace platform {
namespace {

// Clamping comes first because a value above 1 would wrap round in eight bits. 0.55 gives 140.25,
// stored as 140.
Uint8 Channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// Shadow of a label: this share of a line's height down and to the right, this dark.
constexpr float kShadowOffset = 0.06f;
constexpr float kShadowAlpha = 0.55f;
// Outline of a label: this share of a line's height all round, black.
constexpr float kOutlineWidth = 0.07f;
// Particles fade out over this last share of their life.
constexpr float kParticleFade = 0.25f;

// Fills in only the identity that SameOwner compares; the look stays at its defaults until the
// caller sets it.
DrawCommand Of(const SceneObject& object, DrawCommand::Part part, std::uint32_t index = 0) {
    DrawCommand c;
    c.object = object.creationIndex();
    c.part = part;
    c.index = index;
    return c;
}

}  // namespace

void DrawListBuilder::Build(const Engine& engine, std::vector<DrawCommand>& out) {
    out.clear();
    texts_.clear();
    textCommands_.clear();
    out_ = &out;
    const Camera& camera = engine.camera();
    screenWidth_ = camera.screenWidth();
    screenHeight_ = camera.screenHeight();
    for (const SceneObject* object : engine.DrawOrder()) {
        if (const SpriteRenderer* sprite = object->sprite(); sprite != nullptr && sprite->sprite) {
            AddSprite(*object, *sprite, camera);
        }
        if (const ParticleEffect* effect = object->particles();
            effect != nullptr && !effect->particles().empty() && effect->settings.sprite) {
            AddParticles(*object, *effect, camera);
        }
        if (const TextLabel* label = object->label(); label != nullptr && !label->text.empty()) {
            AddLabel(*object, *label, camera);
        }
    }
    // Needs the finished list, since what hides a label comes after it. The search starts one past
    // the label's own command, so its shadow and outline, added earlier, are not considered. One
    // later command has to cover the whole visible part: two panels covering half each leave the
    // label marked as visible.
    for (std::size_t k = 0; k < texts_.size(); ++k) {
        const PixelRect seen =
            PixelRect::Intersection(texts_[k].rect, PixelRect{0, 0, screenWidth_, screenHeight_});
        texts_[k].hidden =
            seen.empty() ||
            std::any_of(out.begin() + static_cast<std::ptrdiff_t>(textCommands_[k]) + 1, out.end(),
                        [seen](const DrawCommand& later) { return later.Hides(seen); });
    }
    out_ = nullptr;
}

// Edges are rounded one by one, so neighbouring pictures meet without seams and a picture
// drawn at its own size is copied pixel for pixel. False for nothing to draw: an empty rectangle
// or one wholly off the screen, which the software renderer would otherwise still process
// (a mirrored picture is flipped into a scratch copy before it is clipped).
bool DrawListBuilder::TargetRect(Rect rect, PixelRect& out) const {
    // Turns the bottom-left origin into a top-left one: on a screen 720 high, bottom 100 and
    // height 50 give top 570 and lower edge 620.
    const float top = static_cast<float>(screenHeight_) - (rect.bottom + rect.height);
    const int x0 = static_cast<int>(std::lround(rect.left));
    const int x1 = static_cast<int>(std::lround(rect.left + rect.width));
    const int y0 = static_cast<int>(std::lround(top));
    const int y1 = static_cast<int>(std::lround(top + rect.height));
    // The size comes from the rounded edges, not from rounding the width: left 10.4 and width 5.2
    // give edges 10 and 16, so 6 pixels, and a neighbour starting at 15.6 begins at 16 as well.
    out = PixelRect{x0, y0, x1 - x0, y1 - y0};
    return x1 > x0 && y1 > y0 && x1 > 0 && y1 > 0 && x0 < screenWidth_ && y0 < screenHeight_;
}

// Takes the command by value, so AddLabel can pass the same one repeatedly with different
// rectangles and colours. Blending is turned off only when the texture is opaque and the rounded
// alpha is 255, because the copy then replaces what is behind it.
void DrawListBuilder::AddPicture(DrawCommand command, Rect rect, Color color, bool opaque) {
    if (command.texture == nullptr || color.a <= 0.0f || !TargetRect(rect, command.target)) {
        return;
    }
    command.r = Channel(color.r);
    command.g = Channel(color.g);
    command.b = Channel(color.b);
    command.a = Channel(color.a);
    command.blend = !(opaque && command.a == 255);
    out_->push_back(command);
}

// Multiplies colour and tint per channel before rounding, so precision is lost only once: alpha
// 0.5 under a tint of 0.5 becomes 64. Alpha is tested after rounding, so a fill too faint for one
// step adds no command.
void DrawListBuilder::AddFill(DrawCommand command, Rect rect, Color colour, Color tint) {
    command.texture = nullptr;
    command.a = Channel(colour.a * tint.a);
    if (command.a == 0 || !TargetRect(rect, command.target)) {
        return;
    }
    command.r = Channel(colour.r * tint.r);
    command.g = Channel(colour.g * tint.g);
    command.b = Channel(colour.b * tint.b);
    command.blend = command.a != 255;
    out_->push_back(command);
}

void DrawListBuilder::AddSprite(const SceneObject& object, const SpriteRenderer& sprite,
                                const Camera& camera) {
    const Vector3 scale = object.lossyScale();
    // Screen pixels per picture pixel: with 50 pixels to the unit and 100 picture pixels to the
    // unit this is 0.5, and a picture 64 wide covers 32 at scale 1.
    const float screenScale = camera.pixelsPerUnit() / spritePixelsPerUnit_;
    const SdlTextures::Texture* texture = textures_.Get(*sprite.sprite, screenScale);
    if (texture == nullptr) {
        return;
    }
    float width = static_cast<float>(sprite.sprite->width) * std::abs(scale.x) * screenScale;
    float height = static_cast<float>(sprite.sprite->height) * std::abs(scale.y) * screenScale;
    // A mirrored picture mirrors around its pivot, so the pivot point stays on the position.
    const bool flipX = sprite.flipX != (scale.x < 0.0f);
    const bool flipY = scale.y < 0.0f;
    // A negative scale and the sprite's own flipX cancel each other out. When mirrored, a pivot
    // 0.2 from the left edge lies 0.8 from it, so the rectangle shifts while the pivot stays put.
    const float pivotX = flipX ? 1.0f - sprite.pivot.x : sprite.pivot.x;
    const float pivotY = flipY ? 1.0f - sprite.pivot.y : sprite.pivot.y;
    const Vector3 at = camera.WorldToScreenPoint(object.position());
    float left = at.x - pivotX * width;
    float bottom = at.y - pivotY * height;
    // Unscaled pictures land on whole pixels at their texture's size, so they are copied pixel
    // for pixel instead of being resampled by a fraction of a pixel.
    if (std::abs(scale.x) == 1.0f && std::abs(scale.y) == 1.0f &&
        std::abs(width - static_cast<float>(texture->width)) < 1.0f &&
        std::abs(height - static_cast<float>(texture->height)) < 1.0f) {
        // The corner is worked out again from the snapped size. With width 32.4, a texture 32
        // wide, pivot 0.5 and x at 100.3, left becomes 84 and the target runs from 84 to 116. That
        // is exactly the texture's width, which exactInPart requires for an unmirrored copy.
        width = static_cast<float>(texture->width);
        height = static_cast<float>(texture->height);
        left = std::round(at.x - pivotX * width);
        bottom = std::round(at.y - pivotY * height);
    }
    const Rect rect{left, bottom, width, height};
    DrawCommand command = Of(object, DrawCommand::Part::Sprite);
    // A texture of a single colour becomes a plain fill. Mirroring no longer matters then, and a
    // fill can be redrawn in part at whatever size it has.
    if (texture->uniform) {
        const SDL_Color& u = *texture->uniform;
        AddFill(command, rect,
                Color{static_cast<float>(u.r) / 255.0f, static_cast<float>(u.g) / 255.0f,
                      static_cast<float>(u.b) / 255.0f, static_cast<float>(u.a) / 255.0f},
                sprite.color);
        return;
    }
    command.texture = texture->texture;
    command.serial = texture->serial;
    command.textureWidth = texture->width;
    command.textureHeight = texture->height;
    // The command only borrows this pointer; the texture entry keeps ownership, so the entry must
    // outlive the use of the list.
    command.alphaTiles = texture->alphaTiles.get();
    command.flipX = flipX;
    command.flipY = flipY;
    AddPicture(command, rect, sprite.color, texture->opaque);
}

void DrawListBuilder::AddParticles(const SceneObject& object, const ParticleEffect& effect,
                                   const Camera& camera) {
    const float ppu = camera.pixelsPerUnit() / spritePixelsPerUnit_;
    const SdlTextures::Texture* texture = textures_.Get(*effect.settings.sprite, ppu);
    if (texture == nullptr) {
        return;
    }
    const Vector3 origin = object.position();
    const Vector3 scale = object.lossyScale();
    const float baseWidth = static_cast<float>(effect.settings.sprite->width) *
                            effect.settings.size * std::abs(scale.x) * ppu;
    const float height = static_cast<float>(effect.settings.sprite->height) * effect.settings.size *
                         std::abs(scale.y) * ppu;
    // The floor keeps the fade below from dividing by zero when the lifetime is zero.
    const float lifetime = std::max(effect.settings.lifetime, 1e-3f);
    std::uint32_t index = 0;
    for (const ParticleEffect::Particle& p : effect.particles()) {
        // Offsets use the signed scale, so a negative one mirrors the layout of the shower, while
        // the sizes above use its absolute value.
        const Vector3 at = camera.WorldToScreenPoint(
            {origin.x + p.position.x * scale.x, origin.y + p.position.y * scale.y, origin.z});
        // A turning coin shows its edge half of each turn.
        const float squash =
            effect.settings.spin == 0.0f
                ? 1.0f
                : std::max(0.1f, std::abs(std::cos(2.0f * std::numbers::pi_v<float> * p.phase)));
        // Phase 0 gives full width; at phase 0.25 the cosine is about 0 and the floor leaves a
        // tenth. The picture narrows towards its centre.
        const float width = baseWidth * squash;
        // With a lifetime of 2 the fade takes the last 0.5: age 1.75 gives alpha 0.5, and from age
        // 2 on it is 0, which AddPicture drops.
        const float alpha = std::clamp((lifetime - p.age) / (kParticleFade * lifetime), 0.0f, 1.0f);
        // The index advances even when AddPicture drops the particle, so it is the place in
        // particles() and does not depend on which others are visible.
        DrawCommand command = Of(object, DrawCommand::Part::Particle, index++);
        command.texture = texture->texture;
        command.serial = texture->serial;
        command.textureWidth = texture->width;
        command.textureHeight = texture->height;
        AddPicture(command, {at.x - width * 0.5f, at.y - height * 0.5f, width, height},
                   Color::white(alpha), texture->opaque);
    }
}

void DrawListBuilder::AddLabel(const SceneObject& object, const TextLabel& label,
                               const Camera& camera) {
    const Vector3 scale = object.lossyScale();
    const float sx = std::abs(scale.x);
    const float sy = std::abs(scale.y);
    if (sx <= 0.0f || sy <= 0.0f || label.fontSize <= 0.0f) {
        return;
    }
    // Text is rendered at its size at scale 1, or larger when scaled up, and shrunk by the
    // texture when scaled down: a growing popup then needs only a few renderings of its text.
    const float renderScale = std::max(1.0f, sy);
    // Rendering follows the vertical scale alone. At sy 2 the text is rendered twice as large and
    // its height is then left as it is; at sy 0.5 it is rendered at scale 1 and halved. A
    // differing sx stretches or squeezes the width.
    const float unitPixels = camera.pixelsPerUnit() * renderScale;
    const int linePixels = static_cast<int>(std::lround(label.fontSize * unitPixels));
    const int wrapPixels =
        label.maxWidth > 0.0f ? static_cast<int>(std::lround(label.maxWidth * unitPixels)) : 0;
    const SdlTextCache::Rendered* text =
        text_.Get(label.text, label.bold, linePixels, wrapPixels, label.align);
    if (text == nullptr) {
        return;
    }
    const float width = static_cast<float>(text->width) * sx / renderScale;
    const float height = static_cast<float>(text->height) * sy / renderScale;
    const Vector3 at = camera.WorldToScreenPoint(object.position());
    // The object's position marks the left edge, centre or right edge of the text according to
    // alignment, and its middle vertically.
    float left = at.x - width * 0.5f;
    if (label.align == TextLabel::Align::Left) {
        left = at.x;
    } else if (label.align == TextLabel::Align::Right) {
        left = at.x - width;
    }
    const Rect rect{left, at.y - height * 0.5f, width, height};
    // One command serves shadow, outline and text in turn, added in that order so that the letters
    // end up on top.
    DrawCommand command = Of(object, DrawCommand::Part::LabelShadow);
    command.texture = text->texture;
    command.serial = text->serial;
    command.textureWidth = text->width;
    command.textureHeight = text->height;
    if (label.shadow) {
        const float offset =
            std::max(1.0f, static_cast<float>(linePixels) * kShadowOffset * sy / renderScale);
        AddPicture(command, {rect.left + offset, rect.bottom - offset, width, height},
                   Color{0.0f, 0.0f, 0.0f, label.color.a * kShadowAlpha}, false);
    }
    if (label.outline) {
        // Eight copies round the letters make a rim of even width in every direction.
        const float width =
            std::max(1.0f, static_cast<float>(linePixels) * kOutlineWidth * sy / renderScale);
        command.part = DrawCommand::Part::LabelOutline;
        for (std::uint32_t k = 0; k < 8; ++k) {
            // Steps of 45 degrees: a rim of 2 pixels moves the copy for k = 1 by about 1.41 along
            // both axes. The index gives each copy its own identity between frames.
            const float angle = static_cast<float>(k) * std::numbers::pi_v<float> / 4.0f;
            command.index = k;
            AddPicture(command,
                       {rect.left + width * std::cos(angle), rect.bottom + width * std::sin(angle),
                        rect.width, rect.height},
                       Color{0.0f, 0.0f, 0.0f, label.color.a}, false);
        }
        // Without this the text itself would carry index 7 when outlined and 0 otherwise, and so
        // change its identity.
        command.index = 0;
    }
    command.part = DrawCommand::Part::Label;
    // AddPicture returns nothing, so growth of the list tells whether the text was added. Both
    // vectors are pushed together and must stay parallel, as Build pairs them by position.
    const std::size_t before = out_->size();
    AddPicture(command, rect, label.color, false);
    if (out_->size() > before) {
        textCommands_.push_back(before);
        const DrawCommand& drawn = out_->back();
        texts_.push_back(DrawnText{label.text, drawn.target, drawn.r, drawn.g, drawn.b, drawn.a,
                                   label.shadow, label.outline, false});
    }
}

}  // namespace platform
