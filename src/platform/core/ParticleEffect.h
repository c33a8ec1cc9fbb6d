#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Sprite.h"

namespace platform {

// A simple shower of sprites (coins, sparkles). Simulated by the engine once per frame,
// drawn by the backend; purely visual, so it uses its own generator, never the game's.
class ParticleEffect {
  public:
    struct Settings {
        SpritePtr sprite;
        float emitPerSecond = 40.0f;
        float duration = 2.0f;         // seconds of emission after Play; 0: until Stop
        float lifetime = 1.6f;         // seconds a particle lives
        Vector2 emitArea{4.0f, 0.2f};  // emission box around the object, scene units
        Vector2 velocity{0.0f, 6.0f};  // initial velocity, scene units per second
        Vector2 velocityJitter{4.0f, 3.0f};
        float gravity = -9.0f;  // scene units per second squared
        float size = 1.0f;      // scale of the sprite
        float spin = 0.0f;      // horizontal squash rate (coins turning), turns per second
        int sortingOrder = 50;
    };
    struct Particle {
        Vector2 position;  // relative to the object
        Vector2 velocity;
        float age = 0.0f;
        float phase = 0.0f;
    };

    Settings settings;

    void Play();
    void Stop();  // stops emitting and clears the particles
    bool isPlaying() const { return playing_; }
    void Simulate(float dt);
    const std::vector<Particle>& particles() const { return particles_; }

  private:
    float NextUnit();  // uniform in [0, 1)

    bool playing_ = false;
    float emitted_ = 0.0f;
    float playTime_ = 0.0f;
    std::uint32_t seed_ = 0x9e3779b9u;
    std::vector<Particle> particles_;
};

}  // namespace platform
