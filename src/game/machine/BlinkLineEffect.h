#pragma once

#include "platform/core/Component.h"

namespace game {

// Flashes the sprite of its object: visible for 0.2 s, invisible for 0.2 s, for as long as the
// component's routines run. The flag is one for the whole class in a run, so every instance's
// step flips the same value.
class BlinkLineEffect : public platform::Component {
  public:
    static thread_local bool isBlink;  // false at the start of a run

    void Start() override;
    platform::TimedRoutine BlinkLine();
};

}  // namespace game
