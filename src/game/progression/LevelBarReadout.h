#pragma once

#include "platform/core/Component.h"

namespace platform {
class SceneObject;
}

namespace game {

class ProgressBar;

// Writes the level bar's progress as a number over it ("340 / 25000 credits played") while the
// pointer rests on the bar, and for a few seconds after a touch on it (phones have no pointer).
// Credits played are bets per line, which is what fills the bar: a full bar is 25 spins at the
// top bet of the row in use.
class LevelBarReadout : public platform::Component {
  public:
    static constexpr float SHOWN_AFTER_TOUCH_SECONDS = 3.0f;

    // Configured with the scene: the bar (its object carries the touch area) and the label.
    ProgressBar* bar = nullptr;
    platform::SceneObject* readout = nullptr;

    void Start() override;
    void Update() override;
    void OnTouched();

  private:
    double shownUntil = -1.0;
};

}  // namespace game
