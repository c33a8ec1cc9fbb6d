#pragma once

namespace platform {

// The game clock, read by game code instead of the system's ticks.
struct Time {
    float deltaTime = 1.0f / 60.0f;     // seconds of the current frame
    double time = 0.0;                  // seconds since start, at the start of this frame
    unsigned long long frameCount = 0;  // number of the current frame, from 0
    int targetFrameRate = 60;           // what the game asks for; a backend may pace to it
};

}  // namespace platform
