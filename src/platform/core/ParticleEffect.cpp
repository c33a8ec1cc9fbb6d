/*
 * Runs a particle shower in steps: Play starts the emission clock, and each Simulate call moves
 * the living particles, drops the expired ones and then emits new ones. Play leaves existing
 * particles alone, while Stop removes them at once.
 */
#include "platform/core/ParticleEffect.h"

#include <algorithm>

namespace platform {

void ParticleEffect::Play() {
    playing_ = true;
    playTime_ = 0.0f;
    emitted_ = 0.0f;
}

void ParticleEffect::Stop() {
    playing_ = false;
    particles_.clear();
}

float ParticleEffect::NextUnit() {
    seed_ = seed_ * 1664525u + 1013904223u;
    // Only the upper 24 bits are used: a float holds them exactly, so the quotient cannot round up
    // to 1.
    return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleEffect::Simulate(float dt) {
    if (!playing_ && particles_.empty()) {
        return;
    }
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity.y += settings.gravity * dt;
        p.position.x += p.velocity.x * dt;
        p.position.y += p.velocity.y * dt;
        p.phase += settings.spin * dt;
    }
    std::erase_if(particles_, [&](const Particle& p) { return p.age >= settings.lifetime; });
    if (!playing_) {
        return;
    }
    playTime_ += dt;
    const bool emitting = settings.duration <= 0.0f || playTime_ <= settings.duration;
    // Emission is over, but the effect counts as playing until its last particle expires.
    if (!emitting) {
        if (particles_.empty()) {
            playing_ = false;
        }
        return;
    }
    // The fraction carries over between steps: 40 per second at dt 0.02 adds 0.8, so the first
    // step emits nothing, and the second reaches 1.6, emits one and keeps 0.6.
    emitted_ += settings.emitPerSecond * dt;
    while (emitted_ >= 1.0f) {
        emitted_ -= 1.0f;
        Particle p;
        p.position = {(NextUnit() - 0.5f) * settings.emitArea.x,
                      (NextUnit() - 0.5f) * settings.emitArea.y};
        p.velocity = {settings.velocity.x + (NextUnit() - 0.5f) * settings.velocityJitter.x,
                      settings.velocity.y + (NextUnit() - 0.5f) * settings.velocityJitter.y};
        p.phase = NextUnit();
        particles_.push_back(p);
    }
}

}  // namespace platform
