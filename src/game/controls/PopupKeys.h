#pragma once

#include <functional>

#include "platform/core/Component.h"

namespace platform {
class SceneObject;
}

namespace game {

// The keys of a popup while it shows: Space or Enter presses its main button (CONTINUE, OK,
// COLLECT), and Escape, for a popup that asks for it, does what the back key does there. A key
// works the popup only when a touch on the main button would reach it, so a popup covered by
// another (or by an advert) leaves the key to the one in front; an answered key is consumed, so
// one press never also works the control the popup uncovers.
class PopupKeys : public platform::Component {
  public:
    // Configured with the scene.
    platform::SceneObject* mainButton = nullptr;
    std::function<void()> onBack;  // empty: the back key is left to the popup's own handling

    void OnEnable() override;
    void Update() override;

  private:
    bool MainButtonReachable() const;

    // The frame the popup opened in: the key that opened it (a back key that ends a bonus
    // game, Space on COLLECT) must not also close it.
    unsigned long long shownInFrame = 0;
};

}  // namespace game
